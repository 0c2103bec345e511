#include "form_fixture.h"
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "tst_look.moc"
