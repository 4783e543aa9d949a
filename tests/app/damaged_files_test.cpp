/*
 * Damages the index of the sample product table, and then its database container, and checks that
 * what is read afterwards is either right or an error that names the damaged file. The fixture
 * first notes which record each key of three tags leads to while the index is whole. The index
 * tests write a damaged copy over the file and have `wrongAnswers` repeat those lookups through a
 * session of its own. Random damage is drawn from GoogleTest's seed flag, and each copy starts
 * from the bytes read at the beginning, so damage does not add up.
 */
#include <QFileInfo>

#include <random>

#include "platform/values/files.h"
#include "platform/xbase/table.h"
#include "support/installation.h"

namespace qm {
namespace {

/// The sample products, and what each tag of GOODS answers for them while its index is whole.
class DamagedFiles : public InstallationTest {
protected:
    struct Sought {
        int tag;
        Value key;
        int recno;
    };

    DamagedFiles() {
        context.workspace().closeAll();
        xbase::Session session;
        xbase::Table table(session, goods);
        for (const auto& [tag, field] :
             {std::pair{u"goodn", u"goodno"}, {u"goodbc", u"gbarcode"}, {u"goodna", u"goodname"}}) {
            // Dereferenced without a check, here and for the field below: the names in the list
            // have to exist in the sample table.
            const int position = *table.findTag(tag);
            for (int recno = 1; recno <= table.recordCount(); ++recno) {
                const Value key = table.get(*table.read(recno), *table.findField(field));
                // A product with nothing in the field, such as one without a barcode, gives no key
                // to look for.
                if (isBlank(key.text())) continue;
                // Keeps the record that seek finds, not `recno`: where two products share a key,
                // the answer to repeat is the one that the whole index gives.
                sought.push_back({position, key, table.seek(position, key)->recno});
            }
        }
    }

    /// Every product sought by every tag: the right record or an error that names `damaged`. Gives what was wrong.
    QStringList wrongAnswers(const QString& damaged) const {
        QStringList wrong;
        xbase::Session session;
        std::unique_ptr<xbase::Table> table;
        // Runs the work and tells whether it ended without an error. An error that names the
        // damaged file adds nothing to the list, since that outcome is allowed; other errors add
        // their English text.
        const auto named = [&](const std::function<void()>& work) {
            try {
                work();
                return true;
            } catch (const FileError& error) {
                if (error.path() != damaged) wrong << error.text().in(Language::english);
            } catch (const Error& error) {
                wrong << error.text().in(Language::english);
            }
            return false;
        };
        // Without a table there is nothing to look up. The list is still empty here if the error
        // named the damaged file, so a refusal to open passes.
        if (!named([&] { table = std::make_unique<xbase::Table>(session, goods); })) return wrong;
        for (const auto& [tag, key, recno] : sought) {
            named([&] {
                const std::optional<xbase::Record> found = table->seek(tag, key);
                // A key that is not found is as wrong as one that leads to another record; it is
                // reported as record 0.
                if (!found || found->recno != recno)
                    wrong << u"%1 in tag %2: %3"_s.arg(key.text()).arg(tag).arg(found ? found->recno : 0);
            });
        }
        return wrong;
    }

    // Initialised before the constructor's body, which already opens the table by this path.
    const QString goods = context.paths().resolve(u"data/GOODS.DBF"_s);
    const QString index = context.paths().resolve(u"data/GOODS.CDX"_s);
    std::vector<Sought> sought;
};

TEST_F(DamagedFiles, ADamagedIndexNeverAnswersWrongly) {
    const QByteArray whole = readFile(index);
    std::mt19937 random{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};
    // The distribution includes both ends, hence the - 1; `limit` must be at least 1.
    const auto below = [&](qsizetype limit) { return std::uniform_int_distribution<qsizetype>(0, limit - 1)(random); };
    for (int copy = 0; copy < 300; ++copy) {
        QByteArray damaged = whole;
        QString how;
        switch (copy % 3) {
            case 0:
                // Copies 0, 3, 6 and 9 get 1, 4, 3 and 2 flips, and so on in turn.
                for (int flips = 1 + copy % 4; flips > 0; --flips) {
                    const qsizetype at = below(damaged.size());
                    const int bit = static_cast<int>(below(8));
                    damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
                    how += u"bit %1 of byte %2; "_s.arg(bit).arg(at);
                }
                break;
            case 1: {
                const qsizetype at = below(damaged.size());
                // From 1 to 64 bytes, but not past the end: 40 drawn at 10 bytes before the end
                // zeroes 10, so the file keeps its size.
                const qsizetype length = std::min(1 + below(64), damaged.size() - at);
                damaged.replace(at, length, QByteArray(length, '\0'));
                how = u"%1 bytes zeroed at %2"_s.arg(length).arg(at);
                break;
            }
            // Leaves from 0 bytes to one less than the whole. The text is made after the cut, so
            // it gives the new size.
            default: damaged.truncate(below(damaged.size())); how = u"cut to %1 bytes"_s.arg(damaged.size());
        }
        replaceFile(index, damaged);
        const QStringList wrong = wrongAnswers(index);
        EXPECT_TRUE(wrong.isEmpty()) << how.toStdString() << ": " << wrong.join(u", "_s).toStdString();
    }
    replaceFile(index, whole);
    EXPECT_THAT(wrongAnswers(index), testing::IsEmpty());
}

TEST_F(DamagedFiles, ALostNameIsAnErrorForSeekAndLocate) {
    QByteArray damaged = readFile(index);
    // A fixed place in the index as the samples install it; other samples or another index layout
    // would put something else at this byte.
    damaged[5567] = static_cast<char>(damaged[5567] ^ 2);
    replaceFile(index, damaged);
    EXPECT_THAT(wrongAnswers(index), testing::IsEmpty());

    Cursor& products = context.workspace().open(u"goods"_s);
    products.setOrder(u"goodna"_s);
    EXPECT_THAT(errorOf([&] { products.seek(u"冷壓黑麻油"_s); }),
                testing::AllOf(Mentions(index), Mentions(u"data maintenance")));
    EXPECT_THAT(errorOf([&] { products.locate(Row{{u"goodname", u"冷壓黑麻油"}}); }), Mentions(index));

    // No tag serves this one: it reads the records, and the index only for the order.
    ASSERT_TRUE(products.locate(Row{{u"eancode", u"4719876000040"}}));
    EXPECT_EQ(products.row().text(u"goodno"), u"A004"_s);
}

TEST_F(DamagedFiles, ADamagedContainerNeverGarblesTheNamesOfFields) {
    const QString container = context.paths().resolve(u"data/ST.DBC"_s);
    const QByteArray whole = readFile(container);
    const auto namesOfFields = [&] {
        xbase::Session session;
        QStringList names;
        const xbase::Table table(session, goods);
        for (const Field& field : table.fields()) names << field.name;
        return names;
    };
    const QStringList names = namesOfFields();
    // Names that were wrong from the start would otherwise only be compared with themselves below.
    ASSERT_THAT(names, testing::Contains(u"goodname"_s));
    std::mt19937 random{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};
    const auto below = [&](qsizetype limit) { return std::uniform_int_distribution<qsizetype>(0, limit - 1)(random); };
    for (int copy = 0; copy < 200; ++copy) {
        QByteArray damaged = whole;
        const qsizetype at = below(damaged.size());
        const int bit = static_cast<int>(below(8));
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
        replaceFile(container, damaged);
        // Two outcomes pass: the same names in the same order, or an error that names the
        // container and not the table.
        try {
            EXPECT_EQ(namesOfFields(), names) << "bit " << bit << " of byte " << at;
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), container) << error.text().in(Language::english).toStdString();
        }
    }
}

}  // namespace
}  // namespace qm
