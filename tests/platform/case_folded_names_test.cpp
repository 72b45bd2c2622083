#include "platform/sql/case_folded_names.h"

#include <gtest/gtest.h>

// Every lookup finds what a search name by name with QString::compare(…, Qt::CaseInsensitive)
// finds first (or last, when asked), for plain names, repeated ones, and names with letters beyond
// ASCII, asked as a text or as the program writes it.
TEST(CaseFoldedNamesTest, FindsWhatACaseInsensitiveSearchFindsFirst)
{
    const std::vector<QString> names = {"recno",      "Empresa", "NUMERO", "empresa", "Ação",
                                        "valor_icms", "kelvin",  "x",      "X2",      ""};
    CaseFoldedNames index;
    index.assign(names);
    const std::vector<QString> plain = {"recno", "Empresa", "NUMERO", "valor_icms", "kelvin", "x", "X2"};
    CaseFoldedNames plainIndex;
    plainIndex.assign(plain);
    const QString lookups[] = {"RECNO",       "empresa", "Numero", "AÇÃO", "ação",    "VALOR_ICMS", "valor",
                               "\u212Aelvin", "X",       "x2",     "",     "numeros", "recn",       "ſ"};
    for (const auto* list : {&names, &plain}) {
        const CaseFoldedNames& i = list == &names ? index : plainIndex;
        for (const QString& name : lookups) {
            int expected = -1;
            for (size_t k = 0; k < list->size(); ++k) {
                const bool same = name.compare((*list)[k], Qt::CaseInsensitive) == 0;
                EXPECT_EQ(SameIgnoringCase(name, (*list)[k]), same)
                    << name.toStdString() << " / " << (*list)[k].toStdString();
                if (same && expected < 0)
                    expected = int(k);
            }
            EXPECT_EQ(i.find(name), expected) << name.toStdString();
            // Asked by the program's own text of the name, the same.
            EXPECT_EQ(i.find(name.toUtf8().constData()), expected) << name.toStdString();
        }
    }
    EXPECT_EQ(index.find(u"EMPRESA"), 1); // the first of the name
    CaseFoldedNames lastIndex;
    lastIndex.assign(names, CaseFoldedNames::Repeated::Last);
    EXPECT_EQ(lastIndex.find(u"EMPRESA"), 3); // or the last, when asked so
    EXPECT_EQ(lastIndex.find("EMPRESA"), 3);
    EXPECT_EQ(lastIndex.find("recno"), 0);
    CaseFoldedNames plainLast;
    plainLast.assign({"a", "b", "A"}, CaseFoldedNames::Repeated::Last);
    EXPECT_EQ(plainLast.find("a"), 2);
    EXPECT_EQ(plainLast.find(u"B"), 1);
    EXPECT_EQ(plainIndex.find(u"\u212Aelvin"), 4); // the Kelvin sign folds onto a plain k

    // Many names: the table grows, and every one is still found by its own name in any case.
    std::vector<QString> many;
    for (int k = 0; k < 300; ++k)
        many.push_back(QStringLiteral("Coluna_%1").arg(k));
    CaseFoldedNames wide;
    wide.assign(many);
    for (int k = 0; k < 300; ++k)
        ASSERT_EQ(wide.find(QStringLiteral("COLUNA_%1").arg(k)), k);
    EXPECT_EQ(wide.find(u"coluna_300"), -1);
    // Names about as long as the program folds at once, and longer: each found by itself alone.
    std::vector<QString> longNames;
    for (const int length : {63, 64, 65, 200})
        for (const char last : {'a', 'b'})
            longNames.push_back(QString(length - 1, QLatin1Char('N')) + QLatin1Char(last));
    CaseFoldedNames lengths;
    lengths.assign(longNames);
    for (size_t k = 0; k < longNames.size(); ++k) {
        const QString asked = longNames[k].toLower();
        EXPECT_EQ(lengths.find(asked), int(k)) << asked.size();
        EXPECT_EQ(lengths.find(asked.toUtf8().constData()), int(k)) << asked.size();
        EXPECT_EQ(lengths.find(asked.left(asked.size() - 1)), -1) << asked.size();
        EXPECT_EQ(lengths.find((asked + u'a').toUtf8().constData()), -1) << asked.size();
    }
    wide.clear();
    EXPECT_TRUE(wide.empty());
    EXPECT_EQ(wide.find(u"coluna_1"), -1);
}

// A table made again from names a table was made from before, among other lists and with either
// choice of repeated names, finds what a search one by one finds; so does one from names equal to
// those only when case is ignored, in another order, or one name fewer.
TEST(CaseFoldedNamesTest, TablesMadeAgainFindAsASearchOneByOne)
{
    std::vector<QString> base;
    for (int k = 0; k < 20; ++k)
        base.push_back(QStringLiteral("col_%1").arg(k));
    base.push_back("Empresa");
    base.push_back("EMPRESA");
    std::vector<std::vector<QString>> lists{base};
    std::vector<QString> upper = base;
    upper[3] = upper[3].toUpper();
    lists.push_back(upper);
    lists.emplace_back(base.rbegin(), base.rend());
    lists.emplace_back(base.begin(), base.end() - 1);
    for (int other = 0; other < 10; ++other) {
        std::vector<QString> names = base;
        names[size_t(other)] = QStringLiteral("outra_%1").arg(other);
        lists.push_back(names);
    }
    std::vector<QString> asked = base;
    for (int other = 0; other < 10; ++other)
        asked.push_back(QStringLiteral("OUTRA_%1").arg(other));
    asked.push_back("nenhuma");
    for (int round = 0; round < 3; ++round)
        for (const auto& names : lists)
            for (const auto repeated : {CaseFoldedNames::Repeated::First, CaseFoldedNames::Repeated::Last}) {
                CaseFoldedNames table;
                table.assign(names, repeated);
                ASSERT_EQ(table.names(), names);
                for (const QString& name : asked) {
                    int expected = -1;
                    for (size_t k = 0; k < names.size(); ++k)
                        if (name.compare(names[k], Qt::CaseInsensitive) == 0 &&
                            (expected < 0 || repeated == CaseFoldedNames::Repeated::Last))
                            expected = int(k);
                    ASSERT_EQ(table.find(name), expected) << round << " " << name.toStdString();
                    ASSERT_EQ(table.find(name.toUtf8().constData()), expected) << round << " " << name.toStdString();
                }
            }
}
