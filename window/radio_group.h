// A radio group: a framed box with a caption and one column of mutually exclusive
// radio items, one of which is always selected.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace calc5 {

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  // Builds the items with item 0 selected; no itemIndexChanged is emitted for it.
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

  // The 0-based index of the selected item.
  int ItemIndex() const;
  // Selects item `index`; emits itemIndexChanged before returning when that is
  // another item than the selected one. An index that is not an item is ignored.
  void SetItemIndex(int index);

  int ItemCount() const { return static_cast<int>(items_.size()); }
  QRadioButton* Item(int index) const { return items_.value(index); }

 signals:
  // The selected item changed, by the user (mouse or keyboard) or by SetItemIndex;
  // emitted synchronously, once per change, never for a click on the selected item.
  void itemIndexChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ArrangeItems();

  QButtonGroup* group_;
  QList<QRadioButton*> items_;
};

}  // namespace calc5
