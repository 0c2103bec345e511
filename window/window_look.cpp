/*
 * Draws flat or sunken controls over Qt's Fusion style and supplies the palette, font, icons and
 * text measures that go with them. A control is flat when it carries a dynamic property, which the
 * style reads back at each paint; whatever the style does not draw itself goes on to Fusion. Label
 * sizes come from the label's current text and font, so both must be set before the label is
 * fitted.
 */
#include "window_look.h"

#include <qdrawutil.h>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace calc5 {

namespace {

constexpr char kFlatProperty[] = "calc5Flat";
constexpr char kTahomaFile[] = "/usr/share/wine/fonts/tahoma.ttf";
constexpr int kFontPixels = 16;
constexpr int kLineHeight = 19;

// A pressed or disabled box is filled with the button colour, any other with the base colour. Only
// State_On draws the tick, so a partially checked box looks empty.
void DrawCheckIndicator(const QStyleOption& option, QPainter& painter, bool flat) {
  const QRect box = option.rect;
  const bool enabled = option.state & QStyle::State_Enabled;
  const QBrush fill = (option.state & QStyle::State_Sunken) || !enabled
                          ? option.palette.brush(QPalette::Button)
                          : option.palette.brush(QPalette::Base);
  if (flat) {
    painter.fillRect(box, fill);
    painter.setPen(option.palette.color(QPalette::WindowText));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so a 13 by 13
    // box is drawn as 12 by 12 to stay inside.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
  } else {
    qDrawWinPanel(&painter, box, option.palette, /*sunken=*/true, &fill);
  }
  if (!(option.state & QStyle::State_On))
    return;
  // For a 13 by 13 box at the origin the mark spans 3 to 10, and the tick runs from (3, 6.5)
  // through (5.8, 9.5) to (10, 3.5).
  const QRectF mark = QRectF(box).adjusted(3, 3, -3, -3);
  const QPointF tick[] = {{mark.left(), mark.top() + mark.height() * 0.5},
                          {mark.left() + mark.width() * 0.4, mark.bottom() - 0.5},
                          {mark.right(), mark.top() + 0.5}};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(
      option.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text), 2.0));
  painter.drawPolyline(tick, 3);
  painter.restore();
}

}  // namespace

// The proxy takes ownership of the Fusion style it wraps.
TFrameStyle::TFrameStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_PanelLineEdit:
      if (IsFlat(widget)) {
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        painter->setPen(option->palette.color(QPalette::WindowText));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
      }
      break;
    case PE_FrameFocusRect:
      // Fusion's translucent highlight hardly shows on the light blue background;
      // a dotted line in the text colour stands out on it and on the buttons.
      if (option->state & State_KeyboardFocusChange) {
        painter->save();
        QPen pen(option->palette.color(QPalette::WindowText), 1.0, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
      }
      // Returns even when nothing was drawn, so that Fusion's own highlight never appears.
      return;
    case PE_IndicatorCheckBox:
      // Other widgets, such as checkable group boxes, use this primitive too; they keep Fusion's
      // indicator.
      if (qobject_cast<const QCheckBox*>(widget)) {
        DrawCheckIndicator(*option, *painter, IsFlat(widget));
        return;
      }
      break;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Fusion marks a focused push button by a tint of its outline only; it gets the
// focus rectangle inside its face as well.
void TFrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  const auto keyboardFocus = State_HasFocus | State_KeyboardFocusChange;
  // Both bits must be set: a button focused by the mouse alone gets no rectangle.
  if (element != CE_PushButton || (option->state & keyboardFocus) != keyboardFocus)
    return;
  QStyleOptionFocusRect focus;
  // Carries over the state, whose keyboard bit drawPrimitive tests before it draws the dotted
  // line.
  focus.QStyleOption::operator=(*option);
  focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
  drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

void MarkFlat(QWidget* control) {
  control->setProperty(kFlatProperty, true);
}

// False for a null control, since a style may paint without a widget, and for one never marked.
bool IsFlat(const QWidget* control) {
  return control && control->property(kFlatProperty).toBool();
}

QPalette WindowPalette() {
  const QColor background(185, 209, 234);
  const QColor text(Qt::black);
  const QColor disabledText(109, 109, 109);
  QPalette palette(QColor(240, 240, 240), background);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Active, role, text);
    palette.setColor(QPalette::Inactive, role, text);
    palette.setColor(QPalette::Disabled, role, disabledText);
  }
  palette.setColor(QPalette::Base, Qt::white);
  // Must follow the line above, which sets Base for every colour group, the disabled one included.
  palette.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
  palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::PlaceholderText, disabledText);
  return palette;
}

QFont WindowFont() {
  // Loaded once, at the first call. If the file cannot be loaded the family list is empty, and the
  // font is asked for by the name Tahoma instead.
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kTahomaFile));
    return QFontDatabase::applicationFontFamilies(id).value(0, QStringLiteral("Tahoma"));
  }();
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFontPixels);
  font.setWeight(QFont::Normal);
  // Full hinting (Qt's default where no fontconfig says otherwise, as on Windows) rounds
  // every advance to whole pixels, which makes Tahoma's texts about 5% wider at this size;
  // the layout is drawn for its unrounded advances.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

QIcon WindowIcon() {
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/calc5-16.png"), QSize(16, 16));
  icon.addFile(QStringLiteral(":/icons/calc5-32.png"), QSize(32, 32));
  return icon;
}

int DesignedLineHeight(const QFontMetrics& metrics) {
  return qMax(kLineHeight, metrics.height());
}

// Never negative: metrics 16 pixels high give a line of 19 and a padding of 3, metrics 22 high
// give 22 and 0.
int TextTopPadding(const QFontMetrics& metrics) {
  return DesignedLineHeight(metrics) - metrics.height();
}

QSize SizeOfText(const QLabel* label) {
  const QFontMetrics metrics = label->fontMetrics();
  return {metrics.horizontalAdvance(label->text()), DesignedLineHeight(metrics)};
}

void FitLabelToText(QLabel* label) {
  label->resize(SizeOfText(label));
}

}  // namespace calc5
