// What screen readers learn of the window beyond what each control tells them.
#pragma once

#include <QString>

class QLabel;

namespace calc5 {

// TForm1 is a plain widget, which assistive technology would be shown as an
// unnamed filler; this makes it a frame named by its caption. Idempotent.
void InstallAccessibleRoles();

// A field's name: its label, led by the heading of its number's column while
// that heading is shown ("Первое число: значение действительной части"), since
// both numbers' fields carry the same labels.
QString FieldName(const QLabel* heading, const QLabel* label);

}  // namespace calc5
