#include "horoscope/HoroscopeCorpora.h"

#include "horoscope/CorpusReader.h"

namespace AstroCore {

namespace {

// Weekly and daily documents differ only in the key of the name field and the record type.
template <typename Item> QList<Item> ParseNamedItems(QStringView document, QStringView nameKey)
{
    const FieldKey nameField(nameKey);
    const FieldKey textKey(u"text");
    QList<Item> items;
    ForEachDatedLine(document, [&](QStringView line, const QDate& weekStart) {
        QString name = JsonStringField(line, nameField);
        QString text = NormalizeText(JsonStringField(line, textKey));
        if (!name.isEmpty() && !text.isEmpty())
            items.append(Item{weekStart, std::move(name), std::move(text)});
    });
    return items;
}

} // namespace

QList<TWeeklyItem> ParseWeeklyItems(QStringView document)
{
    return ParseNamedItems<TWeeklyItem>(document, u"sign");
}

QList<TDailyItem> ParseDailyItems(QStringView document)
{
    return ParseNamedItems<TDailyItem>(document, u"day");
}

QList<TWeeklyItem> LoadWeeklyFile(const QString& path)
{
    return ParseWeeklyItems(ReadUtf8File(path));
}

QList<TDailyItem> LoadDailyFile(const QString& path)
{
    return ParseDailyItems(ReadUtf8File(path));
}

} // namespace AstroCore
