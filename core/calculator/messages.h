// Texts the core shows to the user.
#pragma once

namespace calc5 {

inline constexpr const char* kNotANumberMessage = "Невозможно преобразовать в число";
inline constexpr const char* kZeroNumberMessage = "Введите ненулевое число";

}  // namespace calc5
