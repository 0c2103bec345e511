#include "radio_group.h"

#include <qdrawutil.h>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QPainter>
#include <QRadioButton>

#include "window_look.h"

namespace calc5 {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QRadioButton(items[i], this);
    group_->addButton(item, i);
    item->installEventFilter(this);
    items_.append(item);
  }
  SetItemIndex(0);
  // Connected after the first selection, so that building the group emits nothing.
  connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked)
      emit itemIndexChanged();
  });
}

int TRadioGroup::ItemIndex() const {
  return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
  if (QRadioButton* item = Item(index))
    item->setChecked(true);
}

// Frame and caption as the classic group box draws them: the caption at the left
// of the top line, on the box's own background; flat draws the frame as a single
// dark line, otherwise it is etched.
void TRadioGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int lineHeight = DesignedLineHeight(metrics);
  const QRect frame = rect().adjusted(0, lineHeight / 2 - 1, 0, 0);
  if (isFlat()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
  } else {
    qDrawShadeRect(&painter, frame, palette(), /*sunken=*/true, /*lineWidth=*/1);
  }
  if (title().isEmpty())
    return;
  const QRect caption(8, 0, metrics.horizontalAdvance(title()), lineHeight);
  painter.fillRect(caption, palette().window());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(caption.adjusted(0, TextTopPadding(metrics), 0, 0),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  ArrangeItems();
}

// The items share the frame's inside under the caption line equally, from 8
// pixels in; each is at least as high as its text and centred on its share.
void TRadioGroup::ArrangeItems() {
  if (items_.isEmpty())
    return;
  const int lineHeight = DesignedLineHeight(fontMetrics());
  const int count = static_cast<int>(items_.size());
  const int free = qMax(0, height() - lineHeight - 2);
  const int pitch = free / count;
  const int top = lineHeight + (free % count) / 2;
  for (int i = 0; i < count; ++i) {
    QRadioButton* item = items_[i];
    const int itemHeight = qMax(pitch, item->sizeHint().height());
    const int centre = top + i * pitch + pitch / 2;
    item->setGeometry(8, centre - itemHeight / 2, width() - 10, itemHeight);
  }
}

// Tab and Backtab land on the selected item, never on another one of the group.
bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    QRadioButton* selected = Item(ItemIndex());
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && selected &&
        watched != selected) {
      selected->setFocus(reason);
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace calc5
