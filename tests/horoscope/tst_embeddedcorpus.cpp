/*
 * Checks the decoder for compiled-in corpora. Base64 text is stored as fixed-width, NUL-padded
 * rows in a ChunkArray; JoinChunks joins it, and DecodeEmbeddedCorpus base64-decodes it, inflates
 * it as a zlib stream and reads the result as UTF-8. The helpers build such streams and chunk
 * layouts from one small JSON line, so each test can vary a single stage: how the text is split,
 * which characters are skipped, how the stream is damaged, or whether the bytes are valid UTF-8.
 * The last test ties the AstroEmbeddedData chunks to the committed corpus files and to the layout
 * of the build step.
 */
#include "horoscope/AstroEmbeddedData.h"
#include "horoscope/EmbeddedCorpus.h"
#include "platform/Error.h"

#include <QFile>
#include <QTest>

#include <algorithm>

using namespace AstroCore;

namespace {

// One JSON line with non-ASCII bytes in the sign and a trailing newline; every decode that
// succeeds must give back exactly these bytes read as UTF-8.
const QByteArray Document =
    QByteArrayLiteral("{\"week_start\": \"2026-03-30\", \"sign\": \"\xD0\x9E\xD0\xB2\xD0\xB5\xD0\xBD\", "
                      "\"text\": \"Hello.\"}\n");

// The zlib stream of the bytes as the build step makes it: level 9, header 78 DA.
QByteArray ZlibStream(const QByteArray& bytes)
{
    // The dropped prefix is four bytes, so the result begins with the two zlib header bytes that
    // dataErrors_data alters.
    return qCompress(bytes, 9).mid(4); // qCompress puts the length in front of the stream
}

// The pieces laid out as the build step lays out chunks, in rows with a NUL after each, in storage
// that outlives the array handed to the decoder.
class Chunks
{
public:
    explicit Chunks(const QList<QByteArray>& pieces)
    {
        qsizetype longest = 0;
        for (const QByteArray& piece : pieces)
            longest = std::max(longest, piece.size());
        // Each row is the longest piece plus one byte wide, so even the longest piece is followed
        // by a NUL; for "ab", "", "c=" each row is 3 bytes and m_rows is 9 bytes.
        const qsizetype rowLength = longest + 1;
        // Rows start all NUL and each piece is written over the start of its row, so an empty
        // piece leaves a row of padding only.
        m_rows = QByteArray(pieces.size() * rowLength, '\0');
        for (qsizetype i = 0; i < pieces.size(); ++i)
            m_rows.replace(i * rowLength, pieces[i].size(), pieces[i]);
        // The array is given the address of m_rows' bytes, the row count and the row width, so
        // m_rows must be filled before this line.
        m_array = ChunkArray(m_rows.constData(), pieces.size(), rowLength);
    }
    ChunkArray array() const { return m_array; }

private:
    QByteArray m_rows;
    ChunkArray m_array;
};

// Runs the decoder on a single chunk and returns the Platform::Error message it throws, or
// "<decoded>" when nothing is thrown, so failures are compared as text.
QString DecodeFailure(const QByteArray& base64)
{
    try {
        // The temporary Chunks lives until the end of this full expression, so its rows stay in
        // place while the decoder reads them.
        DecodeEmbeddedCorpus(Chunks({base64}).array());
    } catch (const Platform::Error& error) {
        return error.message();
    }
    return QStringLiteral("<decoded>");
}

QByteArray ReadCommitted(const char* name)
{
    QFile file(QStringLiteral(KELVORA_CORPORA_DIR "/") + QLatin1String(name));
    // A file that will not open gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_EmbeddedCorpus : public QObject
{
    Q_OBJECT

private slots:
    void joinChunks();
    void chunkBoundariesDoNotMatter_data();
    void chunkBoundariesDoNotMatter();
    void skippedCharacters_data();
    void skippedCharacters();
    void dataErrors_data();
    void dataErrors();
    void byteOrderMarkIsSkipped();
    void invalidUtf8();
    void compiledInCorporaAreTheShippedDocuments();
};

void tst_EmbeddedCorpus::joinChunks()
{
    QCOMPARE(JoinChunks({}), QByteArray());
    // The empty row adds nothing and the NUL padding after each piece is left out, so the three
    // rows join to "abc=".
    QCOMPARE(JoinChunks(Chunks({"ab", "", "c="}).array()), QByteArray("abc="));
}

void tst_EmbeddedCorpus::chunkBoundariesDoNotMatter_data()
{
    QTest::addColumn<int>("chunkLength");
    // The widths run from one chunk for the whole text, through the build's 100, to 7 and 1, which
    // split groups of four base64 characters across chunks.
    QTest::newRow("one chunk") << 100000;
    QTest::newRow("100, as built") << 100;
    QTest::newRow("inside groups of four") << 7;
    QTest::newRow("single characters") << 1;
}

void tst_EmbeddedCorpus::chunkBoundariesDoNotMatter()
{
    QFETCH(int, chunkLength);
    const QByteArray base64 = ZlibStream(Document).toBase64();
    QList<QByteArray> pieces;
    // The last piece may be shorter, so a partial base64 group has to carry over from one chunk
    // into the next for the comparison to pass.
    for (qsizetype at = 0; at < base64.size(); at += chunkLength)
        pieces << base64.mid(at, chunkLength);
    QCOMPARE(DecodeEmbeddedCorpus(Chunks(pieces).array()), QString::fromUtf8(Document));
}

void tst_EmbeddedCorpus::skippedCharacters_data()
{
    const QByteArray base64 = ZlibStream(Document).toBase64();
    QTest::addColumn<QByteArray>("text");
    // Each row changes the text in one way the decoder must ignore: no trailing '=', CR LF or a
    // space in the middle, or "==" inserted after eight characters.
    QTest::newRow("padding at the end") << base64;
    QTest::newRow("without padding") << QByteArray(base64).replace('=', "");
    QTest::newRow("crlf inserted") << base64.left(9) + "\r\n" + base64.mid(9);
    QTest::newRow("space inserted") << base64.left(1) + " " + base64.mid(1);
    QTest::newRow("padding inside") << base64.left(8) + "==" + base64.mid(8);
}

void tst_EmbeddedCorpus::skippedCharacters()
{
    QFETCH(QByteArray, text);
    QCOMPARE(DecodeEmbeddedCorpus(Chunks({text}).array()), QString::fromUtf8(Document));
}

void tst_EmbeddedCorpus::dataErrors_data()
{
    const QByteArray stream = ZlibStream(Document);
    QByteArray flippedChecksum = stream;
    // Flipping the lowest bit of the last byte spoils the stream's trailing Adler-32 checksum and
    // keeps its length.
    flippedChecksum[flippedChecksum.size() - 1] = char(flippedChecksum.back() ^ 0x01);
    QByteArray badHeaderCheck = stream;
    // zlib requires the two header bytes, read as a big-endian number, to be a multiple of 31;
    // 0x78DA is, and 0x78DB is not.
    badHeaderCheck[1] = char(0xDB);

    QTest::addColumn<QByteArray>("stream");
    QTest::newRow("checksum bit flipped") << flippedChecksum;
    // A gzip header in place of the two zlib header bytes has to be refused as a data error, just
    // like the deflate data with no header at all.
    QTest::newRow("gzip header") << QByteArray("\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\x03", 10) +
                                        stream.mid(2);
    QTest::newRow("bare deflate data") << stream.mid(2);
    QTest::newRow("header check bits wrong") << badHeaderCheck;
    QTest::newRow("truncated") << stream.left(stream.size() / 2);
    QTest::newRow("empty") << QByteArray();
}

void tst_EmbeddedCorpus::dataErrors()
{
    QFETCH(QByteArray, stream);
    // Every broken stream must give the same message, and it is base64-encoded here so only the
    // inflate step sees the damage.
    QCOMPARE(DecodeFailure(stream.toBase64()), QStringLiteral("data error"));
}

void tst_EmbeddedCorpus::byteOrderMarkIsSkipped()
{
    // A UTF-8 byte-order mark before the document is dropped from the decoded text.
    const QByteArray base64 = ZlibStream("\xEF\xBB\xBF" + Document).toBase64();
    QCOMPARE(DecodeEmbeddedCorpus(Chunks({base64}).array()), QString::fromUtf8(Document));
}

void tst_EmbeddedCorpus::invalidUtf8()
{
    // C0 can never occur in valid UTF-8, so the conversion fails and its error message is passed
    // on unchanged.
    QCOMPARE(
        DecodeFailure(ZlibStream("ok\xC0\xAF").toBase64()),
        QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page"));
}

void tst_EmbeddedCorpus::compiledInCorporaAreTheShippedDocuments()
{
    // The decoded compiled-in text must equal the committed files read as UTF-8, so this fails
    // while the embedded data is older than the files.
    QCOMPARE(EmbeddedWeeklyText(), QString::fromUtf8(ReadCommitted("weekly_horoscopes.jsonl")));
    QCOMPARE(EmbeddedDailyText(), QString::fromUtf8(ReadCommitted("daily_horoscopes.jsonl")));

    // As built: chunks of exactly 100 characters but the last, "=" only at the very end.
    for (const ChunkArray chunks : {AstroEmbeddedData::WeeklyChunks, AstroEmbeddedData::DailyChunks}) {
        QVERIFY(!chunks.empty());
        for (qsizetype i = 0; i + 1 < chunks.size(); ++i)
            QCOMPARE(chunks[i].size(), 100);
        // The last chunk may be shorter than 100 characters, but it is never empty.
        QVERIFY(chunks.back().size() >= 1 && chunks.back().size() <= 100);
        const QByteArray joined = JoinChunks(chunks);
        // A length that is a multiple of four, with '=' only in the last two characters, means
        // padded base64 with no padding inside.
        QCOMPARE(joined.size() % 4, 0);
        QVERIFY(!joined.chopped(2).contains('='));
        // The first four characters decode to three bytes, and the first two of them must be the
        // zlib header written by level 9.
        QCOMPARE(QByteArray::fromBase64(joined.left(4)).left(2), QByteArray("\x78\xDA"));
    }
}

QTEST_GUILESS_MAIN(tst_EmbeddedCorpus)
#include "tst_embeddedcorpus.moc"
