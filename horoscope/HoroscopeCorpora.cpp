#include "horoscope/HoroscopeCorpora.h"

#include "horoscope/CorpusReader.h"
#include "platform/Files.h"

namespace AstroCore {

namespace {

// The names of a document, each kept once and shared by every record that carries it: a document
// names the same twelve signs or seven days on every line.
class SharedNames
{
public:
    QString Shared(QStringView name)
    {
        for (const QString& known : std::as_const(m_names)) {
            if (known == name)
                return known;
        }
        m_names.append(name.toString());
        return m_names.constLast();
    }

private:
    QList<QString> m_names;
};

// Weekly and daily documents differ only in the key of the name field and the record type.
template <typename Item, typename View> QList<Item> ParseNamedItems(View document, QStringView nameKey)
{
    const FieldKey nameField(nameKey);
    const FieldKey textKey(u"text");
    SharedNames names;
    QList<Item> items;
    ForEachDatedLine(document, [&](View line, const QDate& weekStart) {
        QString decoded;
        const QStringView name = JsonStringFieldView(line, nameField, decoded);
        QString text = NormalizeText(JsonStringField(line, textKey));
        if (!name.isEmpty() && !text.isEmpty())
            items.append(Item{weekStart, names.Shared(name), std::move(text)});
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

QList<TWeeklyItem> ParseWeeklyItems(QByteArrayView utf8Document)
{
    return ParseNamedItems<TWeeklyItem>(utf8Document, u"sign");
}

QList<TDailyItem> ParseDailyItems(QByteArrayView utf8Document)
{
    return ParseNamedItems<TDailyItem>(utf8Document, u"day");
}

QList<TWeeklyItem> LoadWeeklyFile(const QString& path)
{
    return ParseWeeklyItems(Platform::ReadFileBytes(path));
}

QList<TDailyItem> LoadDailyFile(const QString& path)
{
    return ParseDailyItems(Platform::ReadFileBytes(path));
}

} // namespace AstroCore
