// What screen readers learn of the window beyond what each control tells them.
#pragma once

#include <QString>

class QLabel;

namespace calc5 {

// TForm1 is a plain widget, which assistive technology would be shown as an
// unnamed filler; this makes it a frame named by its caption. Idempotent.
void InstallAccessibleRoles();

// A control's name: its label's text, led by the heading of its number while that
// heading is shown ("Первое число: значение действительной части"), since the
// two numbers' fields and form selectors carry the same labels.
QString NameUnderHeading(const QLabel* heading, const QString& text);

}  // namespace calc5
