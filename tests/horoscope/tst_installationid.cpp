/*
 * Checks GetInstallationId, which reads the identifier from ostrel.id in the given program folder
 * and returns its trimmed text. When that file is missing or blank, it writes a UTF-8 byte-order
 * mark followed by a braced upper-case GUID. When the program-folder file cannot be written, the
 * tests expect the copy under Kelvora in the per-user folder; when neither place is usable, they
 * expect a new identifier on every call. init points APPDATA at a fresh temporary folder and saves
 * all three per-user variables for cleanup to restore, so each test starts with both folders
 * empty. IdentifiersOfSimultaneousRequests forks processes to check that concurrent first requests
 * agree on one stored identifier.
 */
#include "horoscope/InstallationId.h"
#include "platform/Error.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace AstroCore;

using namespace TestSupport;

namespace {

// Matches only the form of a freshly made identifier: braces around upper-case hex digits in
// groups of 8-4-4-4-12, 38 characters in all.
const QRegularExpression
    GuidForm(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
// Variables that init saves and cleanup restores, by index and in this order, and that
// noPlaceToStore empties to leave no per-user folder.
const char* const PerUserVariables[] = {"APPDATA", "XDG_CONFIG_HOME", "HOME"};

// Runs the first request of as many instances of the program at the same moment, one process each,
// and gives the identifiers they used.
QStringList IdentifiersOfSimultaneousRequests(const QString& programFolder, int processes)
{
    // start holds the children back until the parent releases them; results carries one line from
    // each child back to the parent.
    int start[2];
    int results[2];
    // If either pipe fails, the empty list returned makes the caller's count check fail.
    if (pipe(start) != 0 || pipe(results) != 0)
        return {};
    QList<pid_t> children;
    for (int i = 0; i < processes; ++i) {
        const pid_t child = fork();
        // A failed fork stops the loop, and the fewer lines returned then fail the count check in
        // the caller.
        if (child < 0)
            break;
        if (child == 0) {
            // Each child closes its copy of the write end of start, or the parent's close would
            // never end the child's read; it also closes its copy of the read end of results.
            close(start[1]);
            close(results[0]);
            char released;
            // No byte is ever sent: the read blocks until the parent closes start and then returns
            // at end of file.
            read(start[0], &released, 1);
            QByteArray line;
            try {
                line = GetInstallationId(programFolder).toUtf8();
            } catch (const Platform::Error& error) {
                // The message is folded onto one line, so it stays one entry of the split result
                // and shows up in the failure output.
                line = error.message().simplified().toUtf8();
            }
            // One short write each, so the lines of the processes do not interleave.
            line += '\n';
            write(results[1], line.constData(), size_t(line.size()));
            // _exit ends the child without running the exit handlers or static destructors of the
            // test process it was copied from.
            _exit(0);
        }
        children << child;
    }
    // The parent keeps only the write end of start and the read end of results; closing its write
    // end of results lets the loop below see end of file once every child is done.
    close(start[0]);
    close(results[1]);
    // Every process waits for the end of this pipe, so closing it starts them all at once.
    close(start[1]);
    QByteArray lines;
    char buffer[4096];
    // Reads until every writer has closed results, that is until all children have written and
    // exited.
    for (ssize_t got; (got = read(results[0], buffer, sizeof buffer)) > 0;)
        lines.append(buffer, got);
    close(results[0]);
    // Reaps each child so none is left as a zombie process for the next round.
    for (const pid_t child : children)
        waitpid(child, nullptr, 0);
    // Empty pieces are skipped, so the list holds one entry per child that wrote a line.
    return QString::fromUtf8(lines).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class tst_InstallationId : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshInstallationKeepsItsIdentifier();
    void storedIdentifiers_data();
    void storedIdentifiers();
    void blankFilesAreReplaced_data();
    void blankFilesAreReplaced();
    void unreadableFilesFailAndStayUntouched_data();
    void unreadableFilesFailAndStayUntouched();
    void perUserCopyWhenProgramFolderCannotBeWritten();
    void blankPerUserCopyIsReplaced();
    void noPlaceToStore();
    void simultaneousFirstRequestsShareOneIdentifier_data();
    void simultaneousFirstRequestsShareOneIdentifier();

private:
    QString programCopy() const { return m_program->filePath(QStringLiteral("ostrel.id")); }
    // The per-user copy lands here because init sets APPDATA to m_perUser.
    QString perUserCopy() const { return m_perUser->filePath(QStringLiteral("Kelvora/ostrel.id")); }
    // A folder with the identifier file's name keeps GetInstallationId from writing the
    // program-folder copy.
    void blockProgramFolder() { QVERIFY(QDir(m_program->path()).mkdir(QStringLiteral("ostrel.id"))); }

    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_perUser;
    // Values of PerUserVariables read in init, in the same order, for cleanup to put back.
    QList<QByteArray> m_savedVariables;
};

void tst_InstallationId::init()
{
    // Fresh temporary folders for each test, so no identifier carries over from an earlier one;
    // replacing the pointer deletes the previous folder.
    m_program = std::make_unique<QTemporaryDir>();
    m_perUser = std::make_unique<QTemporaryDir>();
    m_savedVariables.clear();
    for (const char* name : PerUserVariables)
        m_savedVariables << qgetenv(name);
    // Only APPDATA is redirected; the other two variables keep whatever the environment had.
    qputenv("APPDATA", m_perUser->path().toLocal8Bit());
}

void tst_InstallationId::cleanup()
{
    for (qsizetype i = 0; i < m_savedVariables.size(); ++i)
        qputenv(PerUserVariables[i], m_savedVariables[i]);
}

void tst_InstallationId::freshInstallationKeepsItsIdentifier()
{
    const QString id = GetInstallationId(m_program->path());
    QVERIFY2(GuidForm.match(id).hasMatch(), qPrintable(id));
    // The file holds the three byte-order-mark bytes and the identifier with no line break: 3 + 38
    // = 41 bytes.
    QCOMPARE(ContentOf(programCopy()), "\xEF\xBB\xBF" + id.toLatin1());
    QCOMPARE(ContentOf(programCopy()).size(), 41);
    // A trailing delimiter makes no difference, and the file is read again, not rewritten.
    QCOMPARE(GetInstallationId(m_program->path() + u'/'), id);
    // A writable program folder means no per-user copy is made.
    QVERIFY(!QFile::exists(perUserCopy()));
}

void tst_InstallationId::storedIdentifiers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("id");
    QTest::newRow("as written") << QByteArray("\xEF\xBB\xBF{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}")
                                << "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";
    // Surrounding whitespace, line breaks and the byte-order mark are trimmed off when the file is
    // read.
    QTest::newRow("crlf and spaces around") << QByteArray("\xEF\xBB\xBF  {AB}\r\n") << "{AB}";
    QTest::newRow("without byte-order mark") << QByteArray("{AB}") << "{AB}";
    // Any non-blank UTF-8 text is accepted as the identifier, not only a GUID.
    QTest::newRow("any other text, case kept") << QByteArray("\tмоя станция\n") << "моя станция";
}

void tst_InstallationId::storedIdentifiers()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, id);
    QVERIFY(WriteFile(programCopy(), content));
    QCOMPARE(GetInstallationId(m_program->path()), id);
    // Reading never rewrites the file, even when the returned text differs from the stored bytes.
    QCOMPARE(ContentOf(programCopy()), content);
}

void tst_InstallationId::blankFilesAreReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("spaces and line breaks") << QByteArray(" \r\n\t\n");
}

void tst_InstallationId::blankFilesAreReplaced()
{
    QFETCH(QByteArray, content);
    QVERIFY(WriteFile(programCopy(), content));
    const QString id = GetInstallationId(m_program->path());
    QVERIFY(GuidForm.match(id).hasMatch());
    // A blank file counts as missing and is overwritten in the same form as a fresh one.
    QCOMPARE(ContentOf(programCopy()), "\xEF\xBB\xBF" + id.toLatin1());
}

void tst_InstallationId::unreadableFilesFailAndStayUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("perUser");
    // 0xC0 can never occur in UTF-8.
    QTest::newRow("invalid utf-8") << QByteArray("{AB\xC0}") << false;
    // A UTF-16 file fails as UTF-8 instead of being recognised by its own byte-order mark.
    QTest::newRow("saved as utf-16") << QByteArray("\xFF\xFE{\0A\0}\0", 8) << false;
    QTest::newRow("per-user copy, invalid utf-8") << QByteArray("\xEF\xBB\xBF\xFF") << true;
}

void tst_InstallationId::unreadableFilesFailAndStayUntouched()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, perUser);
    if (perUser) {
        blockProgramFolder();
        // The Kelvora folder is made up front so the bad per-user copy can be written into it.
        QVERIFY(QDir().mkpath(m_perUser->filePath(QStringLiteral("Kelvora"))));
    }
    const QString path = perUser ? perUserCopy() : programCopy();
    QVERIFY(WriteFile(path, content));
    try {
        GetInstallationId(m_program->path());
        QFAIL("an unreadable identifier was accepted");
    } catch (const Platform::Error& error) {
        QCOMPARE(
            error.message(),
            QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page"));
    }
    // A file that fails to decode is neither deleted nor replaced.
    QCOMPARE(ContentOf(path), content);
}

void tst_InstallationId::perUserCopyWhenProgramFolderCannotBeWritten()
{
    // A folder of the identifier's name is no file, and no file can be written over it.
    blockProgramFolder();
    const QString id = GetInstallationId(m_program->path());
    QVERIFY(GuidForm.match(id).hasMatch());
    // Kelvora did not exist beforehand, so GetInstallationId creates it together with the file.
    QCOMPARE(ContentOf(perUserCopy()), "\xEF\xBB\xBF" + id.toLatin1());
    // The second call reads the per-user copy instead of making a new identifier.
    QCOMPARE(GetInstallationId(m_program->path()), id);

    // A missing program folder cannot be written either.
    QCOMPARE(GetInstallationId(m_program->filePath(QStringLiteral("missing"))), id);

    // Root ignores directory permissions, so the read-only case is tried only for other users.
    if (geteuid() != 0) {
        QTemporaryDir readOnly;
        QVERIFY(QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // A different unwritable folder still gets the same identifier, because the per-user copy
        // is shared.
        QCOMPARE(GetInstallationId(readOnly.path()), id);
        // Write permission is given back so QTemporaryDir can delete the folder.
        QVERIFY(QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner));
    }
}

void tst_InstallationId::blankPerUserCopyIsReplaced()
{
    blockProgramFolder();
    QVERIFY(QDir().mkpath(m_perUser->filePath(QStringLiteral("Kelvora"))));
    // A byte-order mark plus blanks is blank once trimmed, as in blankFilesAreReplaced.
    QVERIFY(WriteFile(perUserCopy(), "\xEF\xBB\xBF \r\n"));
    const QString id = GetInstallationId(m_program->path());
    QCOMPARE(ContentOf(perUserCopy()), "\xEF\xBB\xBF" + id.toLatin1());
}

void tst_InstallationId::noPlaceToStore()
{
    blockProgramFolder();
    for (const char* name : PerUserVariables)
        qputenv(name, QByteArray());
    const QString first = GetInstallationId(m_program->path());
    const QString second = GetInstallationId(m_program->path());
    QVERIFY(GuidForm.match(first).hasMatch());
    // Nothing is stored, so each call makes a new identifier.
    QVERIFY(first != second);
    // Nothing at all is created in the folder APPDATA pointed to before.
    QCOMPARE(QDir(m_perUser->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void tst_InstallationId::simultaneousFirstRequestsShareOneIdentifier_data()
{
    QTest::addColumn<bool>("perUser");
    QTest::newRow("program-folder copy") << false;
    QTest::newRow("per-user copy") << true;
}

void tst_InstallationId::simultaneousFirstRequestsShareOneIdentifier()
{
    QFETCH(bool, perUser);
    constexpr int Processes = 8;
    if (perUser)
        blockProgramFolder();
    const QString path = perUser ? perUserCopy() : programCopy();
    // The race is lost only now and then, so the first run is repeated.
    for (int round = 0; round < 10; ++round) {
        // Each round starts with no stored file; when there is nothing to remove, the failed
        // remove is ignored.
        QFile::remove(path);
        const QStringList ids = IdentifiersOfSimultaneousRequests(m_program->path(), Processes);
        // One line per process means every fork succeeded and every child answered.
        QCOMPARE(ids.size(), Processes);
        QVERIFY2(GuidForm.match(ids.first()).hasMatch(), qPrintable(ids.first()));
        // Every child reported the identifier the first line holds.
        QVERIFY2(ids.count(ids.first()) == Processes, qPrintable(ids.join(u" ")));
        QCOMPARE(ContentOf(path), "\xEF\xBB\xBF" + ids.first().toLatin1());
        // Only ostrel.id is left in its folder, with no other file beside it.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{"ostrel.id"});
    }
}

QTEST_GUILESS_MAIN(tst_InstallationId)
#include "tst_installationid.moc"
