// Arithmetic fault exceptions of the calculation core.
//
// A fault ends the command in progress; the window layer catches it where the
// event handler is invoked and shows the message with a full stop appended.
#pragma once

#include <exception>
#include <string>

namespace calc5 {

// Base of everything the program reports in its exception box; carries the message.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Faults raised by the processor's arithmetic (as opposed to program logic).
class EExternal : public Exception {
 public:
  using Exception::Exception;
};

// Floating-point faults.
class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
};

// 0/0, inf-inf, 0*inf, inf/inf, an ordered comparison with a NaN.
class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// A finite nonzero value divided by zero of either sign.
class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

// An extended result beyond the extended range, or a store into a double of a
// value beyond the largest double.
class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

}  // namespace calc5
