/*
 * Checks the text helpers the paragraph composers apply to corpus texts. They cut the sign heading
 * and the favourable-days sentence, split text into sentences, spot and remove linking words at a
 * sentence start, and pick one sentence with a RandomState. Matching differs by helper.
 * StartsWithConnector and RemoveLeadingConnector match linking words in either case, Cyrillic
 * included; AddUnique ignores only Latin case; the heading, day-sentence and RemoveLeadingBut
 * searches are case-sensitive. The tables test ties RemovableLinkingPrefixes to positions in
 * LinkingPrefixes, so reordering either table breaks it.
 */
#include "horoscope/SentenceTools.h"

#include <QTest>

using namespace AstroCore;

namespace {

// A text whose ")." begins at the given 1-based position.
QString HeadingEndingAt(qsizetype position)
{
    // position - 1 filler letters put the ')' at the given 1-based position; the filler contains
    // no ')'.
    return QString(position - 1, u'Х') + QStringLiteral("). Остаток текста.");
}

} // namespace

class tst_SentenceTools : public QObject
{
    Q_OBJECT

private slots:
    void tables();
    void stripSignHeading_data();
    void stripSignHeading();
    void cutFavourableDays_data();
    void cutFavourableDays();
    void splitSentences_data();
    void splitSentences();
    void addUnique();
    void startsWithConnector_data();
    void startsWithConnector();
    void removeLeadingConnector_data();
    void removeLeadingConnector();
    void removeLeadingBut_data();
    void removeLeadingBut();
    void pickSentence();
    void fixFirstSentence();
};

void tst_SentenceTools::tables()
{
    // The set of leading characters skipped before a linking word has ten entries.
    QCOMPARE(SentenceStartPunctuation.size(), 10);
    // Each prefix ends in a space or a comma, which is why a linking word on its own, or as the
    // start of a longer word, never matches.
    for (const QStringView prefix : LinkingPrefixes)
        QVERIFY2(prefix.endsWith(u' ') || prefix.endsWith(u','), qPrintable(prefix.toString()));
    // The removable connectors are the linking words 1-12, 22 and 23, in the same order.
    QList<QStringView> expected(LinkingPrefixes.begin(), LinkingPrefixes.begin() + 12);
    // Zero-based 21 and 22 are the 22nd and 23rd linking words.
    expected << LinkingPrefixes[21] << LinkingPrefixes[22];
    QCOMPARE(QList<QStringView>(RemovableLinkingPrefixes.begin(), RemovableLinkingPrefixes.end()), expected);
}

void tst_SentenceTools::stripSignHeading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("body");
    // Leading and trailing whitespace goes along with the heading.
    QTest::newRow("production heading") << " ОВЕН (21.03-20.04). Первое. "
                                        << "Первое.";
    // A heading is cut only when its ')' lies within the first 34 positions; at 35 nothing
    // changes.
    QTest::newRow("ends at position 34") << HeadingEndingAt(34) << "Остаток текста.";
    QTest::newRow("at position 35 nothing is cut") << HeadingEndingAt(35) << HeadingEndingAt(35);
    // The '.' right after ')' goes with the heading even when no space follows.
    QTest::newRow("at position 1") << ").Текст"
                                   << "Текст";
    QTest::newRow("no heading, trimmed") << "\t Текст. \n"
                                         << "Текст.";
    // A text that is all heading gives an empty string.
    QTest::newRow("heading only") << "РАК (22.06-23.07)."
                                  << "";
    // Only the first ')' is considered, so the later heading-like part causes no cut.
    QTest::newRow("only the first counts") << HeadingEndingAt(35) + QStringLiteral(" (а). Б.")
                                           << HeadingEndingAt(35) + QStringLiteral(" (а). Б.");
}

void tst_SentenceTools::stripSignHeading()
{
    QFETCH(QString, text);
    QFETCH(QString, body);
    QCOMPARE(StripSignHeading(text), body);
}

void tst_SentenceTools::cutFavourableDays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("body");
    // Everything from Благоприятный день on is cut, and the space before it goes too.
    QTest::newRow("day sentence cut") << "Текст. Благоприятный день - среда, неблагоприятный день - пятница."
                                      << "Текст.";
    QTest::newRow("at position 1") << "Благоприятный день - среда."
                                   << "";
    // The search is case-sensitive, and a text without a match comes back untrimmed.
    QTest::newRow("lower case not found") << " благоприятный день - среда. "
                                          << " благоприятный день - среда. ";
    QTest::newRow("capitals not found") << "БЛАГОПРИЯТНЫЙ ДЕНЬ"
                                        << "БЛАГОПРИЯТНЫЙ ДЕНЬ";
    QTest::newRow("absent, untouched") << "  Текст.  "
                                       << "  Текст.  ";
}

void tst_SentenceTools::cutFavourableDays()
{
    QFETCH(QString, text);
    QFETCH(QString, body);
    QCOMPARE(CutFavourableDays(text), body);
}

void tst_SentenceTools::splitSentences_data()
{
    // With a terminator added these are 25 and 26 code units, one on each side of the drop limit.
    const QString s25(24, u'а');
    const QString s26(25, u'б');
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sentences");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("white") << " \r\n\t" << QStringList();
    // A piece of 25 units or fewer is dropped, so only the second sentence is returned.
    QTest::newRow("25 dropped, 26 kept") << s25 + u'.' + s26 + u'.' << QStringList{s26 + u'.'};
    // The last piece needs no terminator and is trimmed.
    QTest::newRow("no terminator") << "  " + s26 + "б  " << QStringList{s26 + u'б'};
    // A run of terminators ends one sentence, and only the first mark of the run is kept.
    QTest::newRow("ellipsis keeps one stop")
        << s26 + "... " + s26 + "!" << QStringList{s26 + u'.', s26 + u'!'};
    QTest::newRow("question and exclamation")
        << s26 + "?! " + s26 + "?" << QStringList{s26 + u'?', s26 + u'?'};
    // » is not a terminator, so it opens the next piece, and the space after it stays inside that
    // piece.
    QTest::newRow("closing guillemet opens next piece")
        << "«" + s26 + ".» " + s26 + "." << QStringList{"«" + s26 + u'.', "» " + s26 + u'.'};
    // A line break does not end a sentence.
    QTest::newRow("line break inside kept")
        << "Первая часть\r\nвторой части." << QStringList{"Первая часть\r\nвторой части."};
    // Duplicates are kept; SplitSentences does no de-duplication.
    QTest::newRow("repeats stay") << s26 + ". " + s26 + "." << QStringList{s26 + u'.', s26 + u'.'};
}

void tst_SentenceTools::splitSentences()
{
    QFETCH(QString, text);
    QFETCH(QStringList, sentences);
    QCOMPARE(SplitSentences(text), sentences);
}

void tst_SentenceTools::addUnique()
{
    QStringList list{QStringLiteral("Hello мир.")};
    // This differs from the stored sentence only in Latin case, so it is not added.
    AddUnique(list, QStringLiteral("HELLO мир."));
    QCOMPARE(list.size(), 1);
    // This differs in Cyrillic case, so it counts as new.
    AddUnique(list, QStringLiteral("Hello Мир."));
    QCOMPARE(list.size(), 2);
    AddUnique(list, QString());
    // The empty string is added once and then found like any other entry.
    AddUnique(list, QString());
    QCOMPARE(list, (QStringList{"Hello мир.", "Hello Мир.", ""}));
}

void tst_SentenceTools::startsWithConnector_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("linking");
    QTest::newRow("capitalised Но") << "Но всё получится." << true;
    // Leading hyphens and spaces are skipped, and a comma ends the word just as a space does.
    QTest::newRow("hyphen, space, Но with comma") << "- Но, всё же." << true;
    // Space, brackets, quotes and a full stop are all skipped before the word.
    QTest::newRow("punctuation run") << " ([\"'.Однако это так." << true;
    // « and — are not skipped, so neither this text nor the next starts with a linking word.
    QTest::newRow("guillemet first") << "«Но всё же»." << false;
    QTest::newRow("em dash first") << "— Но всё же." << false;
    QTest::newRow("longer word") << "Ноябрь выдастся тёплым." << false;
    // Этот counts as a linking word here.
    QTest::newRow("этот matches") << "Этот вечер важен." << true;
    // Cyrillic case is ignored when matching linking words.
    QTest::newRow("phrase of consequence") << "В РЕЗУЛЬТАТЕ всё вышло." << true;
    // Without a following space or comma the prefix cannot match.
    QTest::newRow("word alone without space") << "Но" << false;
    // The tab is not skipped, so the second hyphen and the word after it are never reached.
    QTest::newRow("tab stops the punctuation strip") << "-\t-Но всё." << false;
}

void tst_SentenceTools::startsWithConnector()
{
    QFETCH(QString, text);
    QFETCH(bool, linking);
    QCOMPARE(StartsWithConnector(text), linking);
}

void tst_SentenceTools::removeLeadingConnector_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // The connector, its comma and the following space go, and the next letter is made upper case.
    QTest::newRow("однако with comma") << "Однако, всё получится."
                                       << "Всё получится.";
    QTest::newRow("leading punctuation goes too") << " - Зато вечер тих."
                                                  << "Вечер тих.";
    // One connector goes per call; the second one is capitalised in its turn.
    QTest::newRow("one connector per call") << "Но, впрочем, ясно."
                                            << "Впрочем, ясно.";
    QTest::newRow("second call removes the second") << "Впрочем, ясно."
                                                    << "Ясно.";
    // Это is not removed, so the text comes back unchanged, whitespace included.
    QTest::newRow("demonstrative stays, untrimmed") << " Это важно. "
                                                    << " Это важно. ";
    // A text that is only a connector becomes empty.
    QTest::newRow("lone connector with comma") << "Но,"
                                               << "";
    QTest::newRow("no connector, untouched") << " (Текст) "
                                             << " (Текст) ";
    // Lower-case connectors are removed too, and the rest keeps its case apart from its first
    // letter.
    QTest::newRow("rest keeps its case") << "поэтому ВСЁ ясно."
                                         << "ВСЁ ясно.";
}

void tst_SentenceTools::removeLeadingConnector()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(RemoveLeadingConnector(text), result);
}

void tst_SentenceTools::removeLeadingBut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // Trims the text, cuts a leading Но with a space or Однако with a comma, as in these rows, and
    // upper-cases the first letter.
    QTest::newRow("Но space") << " Но всё хорошо."
                              << "Всё хорошо.";
    QTest::newRow("Однако comma") << "Однако, ясно."
                                  << "Ясно.";
    // Lower-case но is not cut, but it is still capitalised.
    QTest::newRow("lower case not cut") << "но всё."
                                        << "Но всё.";
    QTest::newRow("Но followed by a letter") << "Ноты."
                                             << "Ноты.";
    QTest::newRow("nothing to cut, capitalised") << "  текст "
                                                 << "Текст";
    // Leading punctuation is not skipped here, so the Но behind it is not found.
    QTest::newRow("punctuation is not dropped") << "- Но всё."
                                                << "- Но всё.";
    QTest::newRow("empty") << ""
                           << "";
    // Whitespace alone trims to an empty string.
    QTest::newRow("white") << " \r\n"
                           << "";
}

void tst_SentenceTools::removeLeadingBut()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(RemoveLeadingBut(text), result);
}

void tst_SentenceTools::pickSentence()
{
    RandomState state = 0;
    SeedRandom(state, u"abc"); // the next values are 1520314195, 1127837914, 1006011597

    // An empty list returns an empty string without a draw.
    QCOMPARE(PickSentence({}, state, true), QString());
    QCOMPARE(state, RandomState(1677554));

    const QStringList single{QStringLiteral("Одно предложение.")};
    // A single sentence still costs a draw: the state moves on to 1520314195.
    QCOMPARE(PickSentence(single, state, false), single.first());
    QCOMPARE(state, RandomState(1520314195));

    // With the flag, linking sentences are passed over and repeats (Latin case aside) count once:
    // two candidates, and 1127837914 is even.
    const QStringList mixed{"Но первое.", "Vtoroe.", "VTOROE.", "Tretie."};
    QCOMPARE(PickSentence(mixed, state, true), QStringLiteral("Vtoroe."));
    // Without candidates the draw is over all sentences: 1006011597 mod 2 = 1.
    const QStringList linking{"Но первое.", "Однако второе."};
    QCOMPARE(PickSentence(linking, state, true), QStringLiteral("Однако второе."));
}

void tst_SentenceTools::fixFirstSentence()
{
    QStringList empty;
    // An empty list is left alone.
    FixFirstSentence(empty);
    QVERIFY(empty.isEmpty());

    QStringList sentences{"Однако, первое.", "Но второе."};
    // Only the first sentence is changed; the second keeps its Но.
    FixFirstSentence(sentences);
    QCOMPARE(sentences, (QStringList{"Первое.", "Но второе."}));

    QStringList demonstrative{"Такой день важен."};
    FixFirstSentence(demonstrative);
    // Такой is not removed, so the sentence stays as it is.
    QCOMPARE(demonstrative, QStringList{"Такой день важен."});
}

QTEST_GUILESS_MAIN(tst_SentenceTools)
#include "tst_sentencetools.moc"
