/*
 * Runs a copy of the probe program from a temporary folder and checks that it exits with zero,
 * that the copy is gone afterwards, and that it printed the folder holding it, ending in '/', on
 * two lines.
 */
#include "platform/Paths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_Paths : public QObject
{
    Q_OBJECT

private slots:
    void programFolderOutlivesItsExecutable();
};

void tst_Paths::programFolderOutlivesItsExecutable()
{
    // The probe removes its own executable, so it runs as a copy.
    QTemporaryDir installed;
    QVERIFY(installed.isValid());
    const QString executable = installed.filePath(QStringLiteral("kelvora"));
    QVERIFY(QFile::copy(QStringLiteral(PROGRAMFOLDER_PROBE), executable));

    QProcess probe;
    probe.start(executable, {});
    QVERIFY(probe.waitForFinished());
    QCOMPARE(probe.exitCode(), 0);
    // Without this check the test could pass without the executable ever being removed.
    QVERIFY(!QFile::exists(executable));
    const QString folder = installed.path() + u'/';
    QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput()), folder + u'\n' + folder + u'\n');
}

QTEST_GUILESS_MAIN(tst_Paths)
#include "tst_paths.moc"
