// The window's look: one style for the application, a fixed light palette and
// the Tahoma font the layout is designed for.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>

class QFontMetrics;
class QLabel;

namespace calc5 {

// Fusion, with a single-line border for the edits and check boxes marked flat,
// the classic sunken box for the check boxes that are not, and a dotted focus
// rectangle in the text colour.
class TFrameStyle : public QProxyStyle {
 public:
  TFrameStyle();
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

// Marks a control to be drawn with a flat single-line border.
void MarkFlat(QWidget* control);
bool IsFlat(const QWidget* control);

// Background RGB(185, 209, 234), the end colour of an active title bar's gradient
// in the classic theme, with dark text on white fields. Fixed, so that a dark
// desktop theme cannot put light text on the light background.
QPalette WindowPalette();

// Tahoma, 16 pixels, regular, loaded from the file of Debian's fonts-wine (which
// fontconfig does not index); a sans-serif font where that file is missing.
QFont WindowFont();

// Title-bar icon (16 x 16) and program icon (32 x 32) in one icon.
QIcon WindowIcon();

// The layout gives a line of its font 19 pixels, Tahoma's height by its Windows
// ascent and descent. Qt measures this Tahoma by its typographic ascent, 3 pixels
// less; that difference goes above the text, so that baselines sit where the
// layout expects them.
int DesignedLineHeight(const QFontMetrics& metrics);
int TextTopPadding(const QFontMetrics& metrics);

// A label is as wide as its text's advance and one designed line high; it takes
// that size whenever its text changes.
QSize SizeOfText(const QLabel* label);
void FitLabelToText(QLabel* label);

}  // namespace calc5
