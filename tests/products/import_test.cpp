#include "platform/values/big5.h"
#include "platform/xbase/faulty_disk.h"
#include "products/import_screen.h"
#include "shop.h"

namespace qm {
namespace {

using testing::ElementsAre;
using enum ProductImport::Format;
using enum ProductImport::Existing;

class Import : public ShopTest {
protected:
    void run(const QByteArray& content, ProductImport::Format format = commaSeparated,
             ProductImport::Existing existing = overwrite) {
        ProductImport job{folder.write(u"in.dat"_s, content), format, existing};
        for (const QString& name : columns) job.columns.push_back(*productField(name));
        importProducts(context.workspace(), job);
    }

    QString products() { return stored(u"goods"_s, columns).join(u' '); }

    QStringList columns{u"goodno"_s, u"unit"_s, u"listprice"_s, u"desc2"_s};
};

TEST_F(Import, ReadsCommaSeparatedTextInEveryEncoding) {
    const QString description(300, u'蓋');
    const QString text = u"代號,單位\r\nA1,a許功,12.5,\"x,\"\"y\"\"\r\nz\",more\r\n\r\nA2\nA3,, 7 ,"_s + description;
    for (const QByteArray& content : {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), big5::encode(text)}) {
        elsewhere.use(u"goods"_s).removeAll();
        run(content);
        EXPECT_EQ(products(), u"A1|a許|12.5|x,\"y\"\r\nz A2||0| A3||7|"_s + description);
    }
}

TEST_F(Import, CountsFixedWidthsInBig5Bytes) {
    columns << u"effdays"_s;
    const QString line = big5::padRight(u"米1", 20) + u"公斤"_s + big5::padLeft(u"99.5", 14) +
                         big5::padRight(u"好吃", 250) + u"   30\r\n   \r\nB"_s;
    run(line.toUtf8(), fixedWidth);
    EXPECT_EQ(products(), u"B||0||0 米1|公斤|99.5|好吃|30"_s);
}

TEST_F(Import, KeepsOrOverwritesWhatIsStored) {
    store(u"goods"_s, {{{u"goodno", u"A"}, {u"goodname", u"mine"}, {u"listprice", 1}}});
    const QByteArray content = "titles\nA,kg\nB,,2\nB,,3\n";
    run(content, commaSeparated, keep);
    EXPECT_EQ(products(), u"A||1| B||2|"_s);
    run(content);
    EXPECT_EQ(products(), u"A|kg|0| B||3|"_s);
    EXPECT_THAT(stored(u"goods"_s, {u"goodno"_s, u"goodname"_s}), ElementsAre(u"A|mine"_s, u"B|"_s));
}

TEST_F(Import, ACodeGivenTwiceMakesOneProductAlsoInAnEmptyTable) {
    const QString longCode = u"池上香米池上香米池上香米"_s;  // 24 bytes, of which the code keeps 20
    const QByteArray content =
        (u"t\nB,,2\n\"B  \",,3\nb,,4\n"_s + longCode + u",,5\n"_s + longCode + u"X,,6\n"_s).toUtf8();
    run(content, commaSeparated, keep);
    EXPECT_EQ(products(), u"B||2| b||4| 池上香米池上香米池上||5|"_s);
    elsewhere.use(u"goods"_s).removeAll();
    run(content);
    EXPECT_EQ(products(), u"B||3| b||4| 池上香米池上香米池上||6|"_s);
}

TEST_F(Import, StoresNothingOfAFileWithABadValue) {
    store(u"goods"_s, {{{u"goodno", u"A"}}});
    const std::pair<QByteArray, QString> cases[] = {
        {"C,,12kg", u"Line 5: Field listprice"_s},
        {"C,,123456789012345", u"Line 5: Field listprice"_s},
        {"C,\xF0\x9F\x8D\x8E", u"Line 5: Field unit"_s},
        {"C,,,\xE8\xAF\xB4", u"Line 5: Field desc2"_s},
        {"C,\"open", u"line 5"_s},
    };
    for (const auto& [line, place] : cases) {
        EXPECT_THAT(errorOf([&, line = line] { run("titles\nA,kg,5\nB,,,\"two\nlines\"\n" + line); }), Mentions(place));
        EXPECT_EQ(products(), u"A||0|"_s);
    }
}

TEST_F(Import, TakesTheFirstLineThatIsNotBlankForTheTitles) {
    columns = {u"goodno"_s, u"goodname"_s};
    const std::pair<QByteArray, QString> cases[] = {
        {"\r\ncode,name\r\nA1,rice\r\n", u"A1|rice"_s},
        {"\n  \n,,\ncode,name\nA1,rice\n", u"A1|rice"_s},
        {"code,name\n\nA1,rice\n", u"A1|rice"_s},
        {"\xEF\xBB\xBF\n\"code\",name\n", u""_s},
    };
    for (const auto& [content, imported] : cases) {
        elsewhere.use(u"goods"_s).removeAll();
        run(content);
        EXPECT_EQ(products(), imported) << content.toStdString();
    }
}

TEST_F(Import, SaysThatAFileBlankThroughoutHoldsNothing) {
    store(u"goods"_s, {{{u"goodno", u"A"}}});
    const std::pair<QByteArray, ProductImport::Format> cases[] = {
        {"", commaSeparated}, {"\r\n  \r\n\r\n", commaSeparated}, {" , ,\n\n", commaSeparated},
        {"", fixedWidth},     {"\r\n  \r\n\r\n", fixedWidth},
    };
    for (const auto& [content, format] : cases) {
        EXPECT_THAT(errorOf([&] { run(content, format); }), Mentions(u"in.dat: the file holds no data"))
            << content.toStdString();
        EXPECT_EQ(products(), u"A||0|"_s);
    }

    folder.write(u"blank.csv"_s, "\r\n\r\n");
    goodsin screen(context);
    openScreen(screen);
    click(screen, u"opkey1.option2");
    fill(screen, u"getkey1", u"blank.csv");
    click(screen, u"import");
    EXPECT_THAT(messages.take(),
                ElementsAre(testing::AllOf(Mentions(u"blank.csv: 檔內無任何資料"), Mentions(u"未匯入任何資料"))));
}

TEST_F(Import, ScreenChecksTheMapAndTheFileFirst) {
    folder.write(u"Goods.csv"_s, "titles\nA1,25,x\n");
    goodsin screen(context);
    openScreen(screen);
    const auto said = [&] {
        click(screen, u"import");
        return messages.take().join(u'|');
    };
    const auto described = [&](int row) {
        QStringList figures;
        for (const int first : {20, 40, 60}) figures << valueOf(screen, u"Stextbox%1"_s.arg(first + row)).toString();
        return figures.join(u' ');
    };

    fill(screen, u"getkey1", u"goods.CSV");
    EXPECT_EQ(said(), u"所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s);
    click(screen, u"opkey1.option2");
    fill(screen, u"Stextbox2", u"LISTPRICE\n\nprice");
    click(screen, u"import");  // leaving the box, which refuses the name itself
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes.back().icon, MessageBox::Icon::information);
    EXPECT_EQ(messages.take().join(u'|'), u"貨品基本資料無此欄位，請重新輸入"_s);
    fill(screen, u"Stextbox4", u"GoodNo");
    EXPECT_EQ(said(), u"欄位建立已有重複，請檢查GoodNo"_s);
    EXPECT_EQ(products(), QString());

    keyboardTypes(u"desc2"_s);
    click(screen, u"keyboardbtn");
    EXPECT_EQ(said(), u"更新完成"_s);
    EXPECT_THAT((QStringList{described(1), described(2), described(3), described(4)}),
                ElementsAre(u"C 20 0"_s, u"N 14 4"_s, u" 0 0"_s, u"C 250 0"_s));
    EXPECT_EQ(products(), u"A1||25|x"_s);
    writeProperty(member(screen, u"Stextbox6"), u"value", u"nosuch");  // as a program would, unchecked
    EXPECT_EQ(said(), u"貨品基本資料無此欄位，請重新輸入"_s);
    EXPECT_TRUE(hasFocus(screen, u"Stextbox6"));
    writeProperty(member(screen, u"Stextbox6"), u"value", QString());

    fill(screen, u"getkey1", u"none.csv");
    EXPECT_THAT(said(), testing::AllOf(Mentions(u"none.csv"), Mentions(u"未匯入任何資料")));
    clickInto(screen, u"search2", [](QWidget& dialog) { dialog.close(); });
    EXPECT_TRUE(valueOf(screen, u"getkey1").isEmpty());
}

/// Fails the n-th change to the disk for every n until the import gets through. Before the commit a failure is said
/// and leaves the products exactly as they were; after it the import is stored all the same, and says so. Either way
/// the same import can be run again at once.
TEST_F(Import, AFailedWriteStoresNothing) {
    const Row mine{{u"goodno", u"A"}, {u"goodname", u"mine"}, {u"listprice", 1}};
    store(u"goods"_s, {mine});
    folder.write(u"goods.csv"_s, "titles\nA,kg,2\nB,,3\nC,l\n");
    const auto disk = std::make_shared<xbase::FaultyDisk>();
    context.environment().files = disk;
    goodsin screen(context);
    openScreen(screen);
    click(screen, u"opkey1.option2");
    fill(screen, u"getkey1", u"goods.csv");
    fill(screen, u"Stextbox2", u"unit\nlistprice\n");

    int refused = 0;
    for (int n = 1;; ++n) {
        disk->fail(n, 1);
        click(screen, u"import");
        const bool hasFailed = disk->hasFailed();
        disk->mend();
        const QStringList said = messages.take();
        if (said == QStringList(u"存檔不成功,請重存!"_s)) {
            ASSERT_TRUE(hasFailed);
            ASSERT_EQ(products(), u"A||1|"_s) << "failing change " << n;
            ++refused;
            continue;
        }
        ASSERT_EQ(said, QStringList(u"更新完成"_s)) << "failing change " << n;
        ASSERT_EQ(products(), u"A|kg|2| B||3| C|l|0|"_s) << "failing change " << n;
        EXPECT_THAT(stored(u"goods"_s, {u"goodno"_s, u"goodname"_s}), ElementsAre(u"A|mine"_s, u"B|"_s, u"C|"_s));
        if (!hasFailed) break;
        elsewhere.use(u"goods"_s).removeAll();
        store(u"goods"_s, {mine});
    }
    EXPECT_GT(refused, 3);
}

}  // namespace
}  // namespace qm
