/*
 * Tests ReadFileBytes, WriteFileBytes and CreateFileBytes: their exact error messages, and that a
 * failed or refused write leaves the earlier file in place and no stray entries. Disk failures are
 * forced without a bad disk. SmallFileSizeLimit lowers the process file size limit so a large
 * write stops short, and FailingSync makes this executable's own fdatasync fail for as long as it
 * lives. init gives each test a fresh temporary folder, and cleanup gives a folder named locked
 * its owner permissions back so that the folder can be removed. Messages that name a path end with
 * Suffix filled with that path as given.
 */
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include "OrdinaryPermissions.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Platform;

using namespace TestSupport;

namespace {

// Lists every entry, hidden ones included, sorted by name, so a temporary file left behind by a
// write would show.
QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Filled with the path as the test passed it, while the message body itself names the full path.
const QString Suffix = QStringLiteral("\r\n[%1]");

// The error that flushing a file to disk reports while a test sets it, as a failing disk would.
std::atomic<int> SyncError{0};

// Sets the file size limit to a few pages while it lives, so that a write stops short as on a full disk.
class SmallFileSizeLimit
{
public:
    // SIGXFSZ is ignored so that going past the limit makes the write fail with an error instead
    // of ending the process. The old handler is kept so the destructor can restore it.
    SmallFileSizeLimit() : m_previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        // Only the soft limit is lowered, to 4096 bytes, far below the 1 << 20 bytes that
        // failedWriteKeepsEarlierFile writes.
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SmallFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int);
};

// Fails every flush to disk with the given error while it lives.
class FailingSync
{
public:
    // Sets the error that the fdatasync replacement reports. The destructor sets it back to 0,
    // which lets later flushes reach the real call.
    explicit FailingSync(int error) { SyncError = error; }
    ~FailingSync() { SyncError = 0; }
};

} // namespace

// Takes the place of the C library's call for the whole test executable, the code under test included.
extern "C" int fdatasync(int fd)
{
    // With an error set, it fails the way the C library does, through errno and -1. Otherwise it
    // goes to the system call directly, because this definition takes the library function's
    // place.
    if (const int error = SyncError) {
        errno = error;
        return -1;
    }
    return int(syscall(SYS_fdatasync, fd));
}

class tst_Files : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsBytesUnchanged();
    void readRefusals_data();
    void readRefusals();
    void readUnreadableFile();
    void writeReplacesWholeFile();
    void createMakesOnlyNewFiles();
    void writeRefusals_data();
    void writeRefusals();
    void readOnlyTargetIsRefused();
    void writeInLockedFolder_data();
    void writeInLockedFolder();
    void failedWriteKeepsEarlierFile_data();
    void failedWriteKeepsEarlierFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Files::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_Files::cleanup()
{
    // A folder locked by a test that failed half-way must still be removable.
    QFile::setPermissions(m_dir->filePath(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void tst_Files::readsBytesUnchanged()
{
    const QString path = m_dir->filePath(QStringLiteral("data.jsonl"));
    // The explicit length, 14, keeps every byte. The escaped bytes and the CRLF must come back
    // exactly as written.
    const QByteArray bytes("\xEF\xBB\xBF{\"a\": 1}\r\n\xFF", 14);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(ReadFileBytes(path), bytes);
}

void tst_Files::readRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("namesPath");
    // The test folder's path comes before this name, so the full path is longer than
    // MaxPathLength.
    const QString longName(MaxPathLength(), u'a');
    // The rows pin the order of the checks: length before the colon, then the colon before invalid
    // characters. The colon message has no path suffix.
    QTest::newRow("too long, before the colon check")
        << longName + u':' << "The specified path is too long" << true;
    QTest::newRow("colon, before invalid characters") << "a:b?"
                                                      << "The path format is not supported" << false;
    QTest::newRow("invalid character") << "a?b"
                                       << "Invalid characters in path" << true;
    QTest::newRow("control character") << "a\tb"
                                       << "Invalid characters in path" << true;
    QTest::newRow("missing folder") << "nowhere/corpus.jsonl"
                                    << "The specified path was not found" << true;
    QTest::newRow("missing file") << "corpus.jsonl"
                                  << "The specified file was not found" << true;
    // Reading a folder reports a missing file.
    QTest::newRow("folder is no file") << "folder"
                                       << "The specified file was not found" << true;
}

void tst_Files::readRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, namesPath);
    // The folder exists in every row, so the last row always finds it.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const QString path = m_dir->path() + u'/' + name;
    QCOMPARE(FailureOf([&] { ReadFileBytes(path); }), namesPath ? message + Suffix.arg(path) : message);
}

void tst_Files::readUnreadableFile()
{
    // An empty path fails with its own message and no suffix.
    QCOMPARE(FailureOf([] { ReadFileBytes(QString()); }), QStringLiteral("Path is empty"));
    // Permission bits do not stop root, so the rest of the test is skipped when run as root.
    if (geteuid() == 0)
        QSKIP("root may read any file");
    const QString path = m_dir->filePath(QStringLiteral("locked.jsonl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Write-only permission leaves the file there but unreadable.
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    QCOMPARE(FailureOf([&] { ReadFileBytes(path); }),
             QStringLiteral("Cannot open file \"%1\". Permission denied").arg(FullPath(path)) +
                 Suffix.arg(path));
}

void tst_Files::writeReplacesWholeFile()
{
    const QString path = m_dir->filePath(QStringLiteral("out.txt"));
    // The shorter second content must not leave a tail of the first, and no temporary file may
    // stay beside it.
    WriteFileBytes(path, "a much longer first content");
    WriteFileBytes(path, "second");
    QCOMPARE(ContentOf(path), QByteArray("second"));
    QCOMPARE(EntriesOf(m_dir->path()), QStringList{"out.txt"});
}

void tst_Files::createMakesOnlyNewFiles()
{
    const QString path = m_dir->filePath(QStringLiteral("ostrel.id"));
    CreateFileBytes(path, "first");
    // An existing file is refused and keeps its content.
    QCOMPARE(FailureOf([&] { CreateFileBytes(path, "second"); }),
             QStringLiteral("Cannot create file \"%1\". File exists").arg(FullPath(path)) + Suffix.arg(path));
    QCOMPARE(ContentOf(path), QByteArray("first"));

    // A file whose data did not reach the disk never appears under its name.
    const QString unsynced = m_dir->filePath(QStringLiteral("unsynced.id"));
    {
        // The failed flush gives a message without a path suffix, and the file must not appear at
        // all.
        const FailingSync failingSync(EIO);
        QCOMPARE(FailureOf([&] { CreateFileBytes(unsynced, "lost"); }),
                 QStringLiteral("Stream write error: Input/output error"));
    }
    QCOMPARE(EntriesOf(m_dir->path()), QStringList{"ostrel.id"});
}

void tst_Files::writeRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("namesPath");
    QTest::newRow("missing folder") << "nowhere/out.txt"
                                    << "The specified path was not found" << true;
    QTest::newRow("invalid character") << "out|.txt"
                                       << "Invalid characters in path" << true;
    QTest::newRow("colon") << "out:1.txt"
                           << "The path format is not supported" << false;
    // The %1 in this message is filled with the full path in writeRefusals.
    QTest::newRow("folder of that name") << "folder"
                                         << "Cannot create file \"%1\". Is a directory" << true;
}

void tst_Files::writeRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, namesPath);
    // folder/inside lets each row check that a refused write leaves the folder and its contents
    // alone.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("folder/inside")));
    const QString path = m_dir->path() + u'/' + name;
    if (message.contains(QStringLiteral("%1")))
        message = message.arg(FullPath(path));
    QCOMPARE(FailureOf([&] { WriteFileBytes(path, "x"); }), namesPath ? message + Suffix.arg(path) : message);
    // No refusal may leave a file or a temporary entry in either folder.
    QCOMPARE(EntriesOf(m_dir->path()), QStringList{"folder"});
    QCOMPARE(EntriesOf(m_dir->filePath(QStringLiteral("folder"))), QStringList{"inside"});
}

void tst_Files::readOnlyTargetIsRefused()
{
    if (geteuid() == 0)
        QSKIP("root may write any file");
    const QString path = m_dir->filePath(QStringLiteral("out.txt"));
    WriteFileBytes(path, "earlier");
    // The owner may only read, so the write is refused and the earlier content stays.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    QCOMPARE(FailureOf([&] { WriteFileBytes(path, "later"); }),
             QStringLiteral("Cannot create file \"%1\". Permission denied").arg(FullPath(path)) +
                 Suffix.arg(path));
    QCOMPARE(ContentOf(path), QByteArray("earlier"));
}

void tst_Files::writeInLockedFolder_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("refused");
    QTest::newRow("new file cannot be made") << false << false << true;
    QTest::newRow("writable file is written in place") << true << true << false;
    QTest::newRow("read-only file is refused") << true << false << true;
}

// No temporary file can be made beside a target in a folder that may not be written.
void tst_Files::writeInLockedFolder()
{
    QFETCH(bool, exists);
    QFETCH(bool, writable);
    QFETCH(bool, refused);
    const QString folder = m_dir->filePath(QStringLiteral("locked"));
    const QString path = folder + QStringLiteral("/out.txt");
    QVERIFY(QDir().mkdir(folder));
    if (exists) {
        QVERIFY(WriteFile(path, "an earlier, longer content"));
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner;
        if (writable)
            permissions |= QFileDevice::WriteOwner;
        QVERIFY(QFile::setPermissions(path, permissions));
    }
    // The owner may list and enter the folder but not add entries to it.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    QString failure;
    {
        const OrdinaryPermissions ordinary;
        failure = FailureOf([&] { WriteFileBytes(path, "later"); });
    }
    const QString denied =
        QStringLiteral("Cannot create file \"%1\". Permission denied").arg(FullPath(path)) + Suffix.arg(path);
    // Only a target that exists and is writable gets written, in place, because no temporary file
    // can be made beside it.
    QCOMPARE(failure, refused ? denied : QStringLiteral("<no error>"));
    // When the file was never made, ContentOf is expected to give <unreadable>.
    QCOMPARE(ContentOf(path), !exists   ? QByteArray("<unreadable>")
                              : refused ? QByteArray("an earlier, longer content")
                                        : QByteArray("later"));
    QCOMPARE(EntriesOf(folder), exists ? QStringList{"out.txt"} : QStringList());
}

void tst_Files::failedWriteKeepsEarlierFile_data()
{
    QTest::addColumn<bool>("syncFails");
    QTest::addColumn<QString>("message");
    // Going past the size limit gives the first message; a flush failing with EIO gives the
    // second.
    QTest::newRow("write stops short") << false << "Stream write error: File too large";
    QTest::newRow("data never reaches the disk") << true << "Stream write error: Input/output error";
}

void tst_Files::failedWriteKeepsEarlierFile()
{
    QFETCH(bool, syncFails);
    QFETCH(QString, message);
    const QString path = m_dir->filePath(QStringLiteral("out.txt"));
    WriteFileBytes(path, "earlier");

    // 1 << 20 bytes, far past the 4096-byte limit.
    const auto writeLater = [&] { WriteFileBytes(path, QByteArray(1 << 20, 'x')); };
    QString failure;
    if (syncFails) {
        const FailingSync failingSync(EIO);
        // Each guard lives only inside its branch, so the limit or the failing flush is undone
        // before the checks below.
        failure = FailureOf(writeLater);
    } else {
        const SmallFileSizeLimit limit;
        failure = FailureOf(writeLater);
    }
    QCOMPARE(failure, message);
    // Both failures keep the earlier content and leave no temporary file beside it.
    QCOMPARE(ContentOf(path), QByteArray("earlier"));
    QCOMPARE(EntriesOf(m_dir->path()), QStringList{"out.txt"});
}

QTEST_GUILESS_MAIN(tst_Files)
#include "tst_files.moc"
