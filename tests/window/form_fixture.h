// Shared by the window tests: a window as the shell builds it, and its controls
// by their design names.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "form1.h"
#include "radio_group.h"
#include "shell.h"

namespace calc5::test {

inline std::unique_ptr<TForm1> MakeForm() {
  return std::make_unique<TForm1>(DecimalSeparator("."));
}

template <typename Control = QWidget>
Control* Find(const TForm1& form, const char* name) {
  auto* control = form.findChild<Control*>(QString::fromLatin1(name));
  if (!control)
    qFatal("no control %s", name);
  return control;
}

inline void Choose(const TForm1& form, const char* group, int item) {
  Find<TRadioGroup>(form, group)->Item(item)->click();
}

inline QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

// Runs `inspect` on the first modal box once it is open (from inside its loop).
inline void WhenBoxOpens(std::function<void(QWidget*)> inspect) {
  QTimer::singleShot(0, qApp, [inspect = std::move(inspect)] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box)
      qFatal("no modal box open");
    inspect(box);
  });
}

}  // namespace calc5::test
