/*
 * Converts a small table to GB and back and compares it with the rows it was made from. The
 * fixture creates the table and closes it, since setdb_code is given a name and not an open
 * cursor; each test then looks at the raw file, the reopened table or both.
 */
#include "core/code_pages.h"

#include "platform/programs/program_runner.h"
#include "platform/values/files.h"
#include "support/workstation.h"

namespace qm {
namespace {

class TableConversion : public WorkstationTest {
protected:
    TableConversion() {
        Cursor& table = context.workspace().create(u"menu"_s, parseFields(u"name C(8), short V(8), note M, qty N(3)"),
                                                   {{u"name"_s, u"name"_s}});
        for (const Row& row : rows) table.append(row);
        context.workspace().closeAll();
    }

    QByteArray tableFile() const { return readFile(folder.path(u"menu.dbf"_s)); }

    // Initialised before the constructor's body runs, although declared below it, so the body may
    // use it. In Big5 the second byte of 許, 功 and 蓋 is that of a backslash, which careless
    // handling of bytes would damage.
    const Rows rows{{{u"name", u"鳳梨酥"}, {u"short", u"許功蓋"}, {u"note", u"烏龍茶\r\n第二行"}, {u"qty", 1}},
                    {{u"name", u"A1"}, {u"short", u""}, {u"note", u""}, {u"qty", 2}}};
};

TEST_F(TableConversion, GoesToGbAndBack) {
    // The two targets store the same name with different leading bytes, yet both must come back to
    // the same rows. The second pass starts from the table the first one converted back.
    for (const auto& [target, bytes] : {std::pair{u"GB"_s, "\xb7\xef\xc0\xe6"}, {u"gb2"_s, "\xf8\x50\xc0\xe6"}}) {
        setdb_code(context, u"menu"_s, target);
        EXPECT_TRUE(tableFile().contains(bytes));
        EXPECT_THAT(context.workspace().aliases(), testing::IsEmpty());

        setdb_code(context, u"menu"_s, u"big"_s);
        Cursor& table = context.workspace().open(u"menu"_s);
        EXPECT_EQ(table.rows(), rows);
        table.setOrder(u"name"_s);
        // Found through the index, so the keys have to be converted along with the records.
        EXPECT_TRUE(table.seek(u"鳳梨酥"));
        context.workspace().closeAll();
    }
}

TEST_F(TableConversion, ChangesNothingWhenOneTextCannotBeConvertedOrTheTargetIsUnknown) {
    context.workspace().open(u"menu"_s).append({{u"note", u"╴"}});
    context.workspace().closeAll();
    const QByteArray before = tableFile();
    // The two records before the third can be converted, so an unchanged file shows that nothing
    // is written until the whole table has passed. The unknown target below is ignored without an
    // error.
    EXPECT_THAT(errorOf([&] { setdb_code(context, u"menu"_s, u"GB"_s); }), Mentions(u"record 3"));
    setdb_code(context, u"menu"_s, u"UTF"_s);
    EXPECT_EQ(tableFile(), before);
}

TEST_F(TableConversion, AProgramCarriesAGbTextFromOneProcedureToTheOther) {
    addCodePages(context);
    EXPECT_EQ(context.programs().runCommand(u"return gb2big(big2gb('台灣鳳梨酥', true))"_s).text(), u"台灣鳳梨酥");
}

}  // namespace
}  // namespace qm
