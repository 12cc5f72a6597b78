/*
 * Checks that a set of texts keeps exact membership while it grows, and that its sorted list
 * ignores letter case without merging texts that differ only in case. Insert answers whether the
 * text was new, which the tests use to tell first insertions from repeats. Clearing must leave a
 * set that can be filled again.
 */
#include "TestRegistry.h"
#include "core/SortedSet.h"

#include <QTest>
#include <string>
#include <vector>

class TestSortedSet : public QObject
{
    Q_OBJECT
private slots:
    // Thousands of texts make the index grow many times; texts that share
    // their first eight bytes, differ only in length or hold a NUL byte must
    // stay apart.
    void membershipThroughGrowth()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < 3000; ++i)
            texts.push_back(std::to_string(i * 7919));
        for (int i = 0; i < 300; ++i)
            texts.push_back("ABCDEFGH" + std::to_string(i));
        texts.push_back("ABCDEFGH");
        texts.push_back("A");
        // The explicit length keeps the NUL byte; built from the bare literal, the string would
        // end before it and equal "A".
        texts.push_back(std::string("A\0", 2));
        texts.push_back(std::string("A\0\0", 3));
        texts.push_back("");

        SortedSet set;
        for (const std::string &t : texts)
            QVERIFY2(set.insert(t), t.c_str());
        QCOMPARE(set.size(), int(texts.size()));
        for (const std::string &t : texts) {
            // A repeat is refused and leaves the size as it was.
            QVERIFY2(!set.insert(t), t.c_str());
            QVERIFY2(set.contains(t), t.c_str());
        }
        QCOMPARE(set.size(), int(texts.size()));
        // Near misses: one number past the last "ABCDEFGH299", and the shared beginning cut to
        // seven letters.
        for (const char *absent : {"ABCDEFGH300", "ABCDEFG", "B", "-1"})
            QVERIFY2(!set.contains(absent), absent);

        set.clear();
        QCOMPARE(set.size(), 0);
        QVERIFY(!set.contains("A"));
        QVERIFY(set.sorted().isEmpty());
        QVERIFY(set.insert("A"));
        QVERIFY(set.contains("A"));
    }

    void sortedIgnoresLetterCase()
    {
        SortedSet set;
        for (const char *t : {"fn42", "JO62", "ab12", "AB12", "FN31"})
            set.insert(t);
        // "AB12" comes before "ab12" although it was inserted later, so texts equal but for case
        // still have a fixed order.
        QCOMPARE(set.sorted(), (QStringList{"AB12", "ab12", "FN31", "fn42", "JO62"}));
        // Inserting after a call of sorted() must show up in the next one: EM10 falls between ab12
        // and FN31, at index 2.
        set.insert("EM10");
        QCOMPARE(set.sorted().size(), 6);
        QCOMPARE(set.sorted().at(2), QString("EM10"));
    }
};
TAV_TEST(TestSortedSet)
#include "TestSortedSet.moc"
