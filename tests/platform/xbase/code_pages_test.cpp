/*
 * Checks that tables from other programs are read, written and indexed in the code page their
 * header names. Most tests let a Perl script write the table at `path`, open it with Table, and
 * compare what comes back with the expected text, with a Python reader or with the raw bytes of
 * the file. All of them use that one path, so a loop over several marks removes the file before
 * writing the next.
 */
#include <QProcess>

#include "platform/values/files.h"
#include "platform/xbase/fixtures.h"

namespace qm::xbase {
namespace {

/// Tables that other programs wrote in their own code pages, marked in byte 29 of the header.
class TheirCodePages : public testing::Test {
protected:
    struct Case {
        // Two hex digits, handed to the script as text.
        const char* mark;
        const char* encoding;  ///< as Perl and Python name it
        QString text;
        QString added;
        QString firstTenBytes;  ///< of `text`
    };

    /// A table of one field, NAME C(20), as XBase.pm writes it.
    void write(const char* mark, const char* encoding, const QStringList& texts) {
        QProcess perl;
        perl.start(u"perl"_s, QStringList{QStringLiteral(COMPANIONS "/write_table.pl"), path, QString::fromLatin1(mark),
                                          QString::fromLatin1(encoding)} +
                                  texts);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(perl.waitForFinished());
        ASSERT_EQ(perl.readAllStandardError(), "");
    }

    // Gives one entry per line printed. Empty lines are dropped, so a row with an empty name would
    // be missing from the list. The checks are EXPECT because ASSERT cannot stand in a function
    // that returns a value.
    QStringList readByPython() {
        QProcess python;
        python.start(u"/usr/bin/python3"_s, {QStringLiteral(COMPANIONS "/read_table.py"), path, u"NAME"_s});
        EXPECT_TRUE(python.waitForFinished());
        EXPECT_EQ(python.readAllStandardError(), "");
        return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    void patch(qint64 offset, const QByteArray& bytes) { nativeFileSystem()->open(path)->write(offset, bytes); }

    ScratchFolder folder;
    // Built from `folder`, which must therefore stay declared before it.
    const QString path = folder.path(u"theirs.dbf"_s);
    Session session{impatient()};
};

TEST_F(TheirCodePages, TextIsReadWrittenAndKeyedInTheCodePageThatTheHeaderNames) {
    // The last column holds ten bytes, not ten characters: five Chinese characters of two bytes
    // each, or three kanji (6) and four half-width kana (4).
    const Case cases[] = {
        {"03", "cp1252", u"Café naïve Größe"_s, u"Ærøskøbing"_s, u"Café naïve"_s},
        {"c9", "cp1251", u"Привет мир!"_s, u"Ещё"_s, u"Привет мир"_s},
        {"7a", "cp936", u"简体中文商品"_s, u"简体"_s, u"简体中文商"_s},
        {"7b", "cp932", u"日本語ﾃｷｽﾄです"_s, u"ｶﾅ"_s, u"日本語ﾃｷｽﾄ"_s},
        {"78", "cp950", u"許功蓋茶葉蛋"_s, u"茶葉蛋"_s, u"許功蓋茶葉"_s},
        {"00", "cp950", u"許功蓋茶葉蛋"_s, u"茶葉蛋"_s, u"許功蓋茶葉"_s},
    };
    for (const auto& [mark, encoding, text, added, firstTenBytes] : cases) {
        SCOPED_TRACE(mark);
        QFile::remove(path);
        write(mark, encoding, {text});
        {
            Table table(session, path, Sharing::exclusive);
            EXPECT_THAT(column(table, u"name"), testing::ElementsAre(text));
            table.append({{u"name", added}});
            // seek() names these orders by position: 0 is the name, 1 its upper case, 2 its first
            // ten bytes.
            table.reindex({{u"name"_s, u"name"_s}, {u"upper"_s, u"UPPER(name)"_s}, {u"left"_s, u"LEFT(name, 10)"_s}});
            EXPECT_EQ(table.seek(2, firstTenBytes).value().recno, 1);
            for (const QString& sought : {text, added}) {
                const auto byName = table.seek(0, sought);
                QString upper = sought;
                // Only ASCII letters are raised, so "Café" is sought as "CAFé". The second byte of
                // a double-byte character can equal an ASCII letter and must not be raised either.
                for (QChar& character : upper) character = character.unicode() < 0x80 ? character.toUpper() : character;
                const auto byUpper = table.seek(1, upper);
                ASSERT_TRUE(byName) << sought.toStdString();
                ASSERT_TRUE(byUpper) << sought.toStdString();
                EXPECT_EQ(valueOf(table, *byName, u"name"), sought);
                EXPECT_EQ(valueOf(table, *byUpper, u"name"), sought);
            }
        }
        // dbfread takes 0 for ASCII.
        if (std::string_view(mark) != "00") {
            EXPECT_THAT(readByPython(), testing::ElementsAre(text, added));
        }
    }
}

TEST_F(TheirCodePages, WidthsCountTheirBytesAndMissingCharactersAreRefused) {
    write("c9", "cp1251", {u"мир"_s});
    Table table(session, path);
    table.update(1, {{u"name", u"Привет, мир! Привет, мир!"}});
    // Cyrillic takes one byte a letter in 1251, so C(20) keeps exactly 20 characters and the rest
    // is cut without an error.
    EXPECT_EQ(valueOf(table, *table.read(1), u"name"), u"Привет, мир! Привет,");
    const QByteArray before = readFile(path);
    EXPECT_THAT(errorOf([&] { table.update(1, {{u"name", u"許"}}); }), Mentions(u"1251"));
    EXPECT_THAT(errorOf([&] { table.append({{u"name", u"Grüße"}}); }), Mentions(u"ü"));
    // A refused update or append must leave no trace, not even a changed record count.
    EXPECT_EQ(readFile(path), before);
}

TEST_F(TheirCodePages, ATableInACodePageThatCannotBeConvertedIsRefusedByName) {
    for (const char* mark : {"68", "69", "05", "ff"}) {
        SCOPED_TRACE(mark);
        QFile::remove(path);
        write(mark, "ascii", {u"a"_s});
        EXPECT_THAT(errorOf([&] { Table(session, path); }), Mentions(path));
    }
    QFile::remove(path);
    write("68", "ascii", {u"a"_s});
    EXPECT_THAT(errorOf([&] { Table(session, path); }), Mentions(u"895"));
}

TEST_F(TheirCodePages, FieldsMarkedBinaryKeepTheirBytes) {
    Table::create(session, path, parseFields(u"code C(4), raw C(6), note M"));
    // The header's own 32 bytes come first, so descriptor n starts at 32 * n: raw is 2, note is 3,
    // and their flags are at 82 and 114.
    for (const int descriptor : {2, 3}) patch(32 * descriptor + 18, "\x04");  // flags: binary
    Table table(session, path);
    EXPECT_EQ(table.fields()[1].valueType(), Value::Type::bytes);
    EXPECT_EQ(table.fields()[2].valueType(), Value::Type::bytes);

    // Bytes that are no Big5.
    const QByteArray raw("\xFF\x81\x00\xA4", 4);
    table.append({{u"code", u"A"}, {u"raw", raw}, {u"note", raw + raw}});
    constexpr int firstRecord = 32 * 4 + 1 + 263;
    // Skips the deletion mark (1) and code (4). The four bytes are padded with two blanks to the
    // width of 6, and the next check shows that reading drops these again.
    EXPECT_EQ(readFile(path).mid(firstRecord + 5, 6), raw + "  ");
    EXPECT_EQ(valueOf(table, *table.read(1), u"raw"), Value(raw));
    EXPECT_EQ(valueOf(table, *table.read(1), u"note"), Value(raw + raw));
    const Record empty = table.append({});
    EXPECT_EQ(valueOf(table, empty, u"raw"), Value(QByteArray()));
    EXPECT_EQ(valueOf(table, empty, u"note"), Value(QByteArray()));
}

}  // namespace
}  // namespace qm::xbase
