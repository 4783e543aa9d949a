/*
 * Provides the screen, order and tables that tests of ordering controls run against, with local
 * tables or a PostgreSQL server behind the same calls. OrderingHost puts the order's two cursors
 * into the workspace first, because the screen looks for opitem_v while it is being built; then it
 * connects the server if asked to, makes the tables, plugs in the poles and shows the screen.
 * Tests fill tables and lines, click controls and read the results back as texts joined by '|', so
 * that one expectation can fit both modes. The second screen's files are written through a
 * Workspace but read by a Python script, as an independent check of their format.
 */
#include "support/ordering_host.h"

#include <QGridLayout>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "core/globals.h"
#include "core/init.h"
#include "core/marks.h"
#include "framework/detail_grid.h"
#include "framework/panels.h"
#include "ordering/controls/touch_control.h"
#include "platform/desktop/serial_port.h"
#include "platform/server/connections.h"
#include "platform/values/files.h"

namespace qm::ordering {
namespace {

// Used both for plugging in the pole and for pdispport; the two must agree or the screen would
// write to another port.
constexpr int polePortNumber = 3;
constexpr int controlsInARow = 5;
constexpr int rowsOfControls = 4;  ///< the rows that share a container's height, as on a page of tiles

/// " listprice1 N(14,4), ... listprice9 N(14,4),"
QString series(QStringView name, int count) {
    // Each part ends in a comma, so a series cannot stand last in a field list: two of rate give "
    // rate1 N(14,4), rate2 N(14,4),".
    QString fields;
    for (int i = 1; i <= count; ++i) fields += u" %1 N(14,4),"_s.arg(numbered(name, i));
    return fields;
}

const QString goodsFields =
    series(u"listprice", 9) + series(u"maxqty", 10) + series(u"mprice", 10) + series(u"gdrate", 5) +
    u"goodno C(20), goodname C(60), gbarcode C(25), listprice N(14,4), discrate N(6,2), cost N(14,4), scost N(14,4), "
    u"limitprice N(14,4), kindno C(10), photopath C(120), safeqty N(14,4), quantity N(14,4), cobmk I, notaxmk I, "
    u"staxmk I, stax N(14,4), shmark I, zmark I, weightmk I, wgw N(8,3), pgmark I, prmark I, unitp C(4), spec C(40), "
    u"unit C(4), wunit C(4), wgprice N(14,4), stopmark I, pointtype I, pointqty N(14,4), pgoodno C(20), repeat I, "
    u"tunitqty N(14,4), ctmno C(10), btradeno C(20), bedate D, pqty N(14,4), gw N(8,3), bommark I, bpdate D, epdate D, "
    u"promprice N(14,4), peoplemk I"_s;

constexpr QStringView customerFields =
    u"ctmno C(10), ctmname C(40), outside I, discrate N(6,2), vipno C(20), mobtel C(20), enddate D, attention C(20), "
    u"prepay N(14,4), photo01 C(120)";

constexpr QStringView headerFields =
    u"imaxno I, bmaxno I, taxrate N(6,2), taxamount N(14,4), taxamount0 N(14,4), tradedate D, tradetime C(8), "
    u"sendtype C(4), ctmno C(10), curtype C(3), exrate N(14,6), recptype I";

const QString lineFields =
    u"line_no N(8,1), goodno C(20), goodname2 C(60) NULL, tradeqty N(14,4), saleprice N(14,4), okind C(10) NULL,"_s +
    series(u"rate", 5) +
    u"pkno I, bpkno I, saleprice2 N(14,4), cost N(14,4), stax N(14,4), rem C(200) NULL, prodno C(20), gnote15 C(20), "
    u"discrate N(6,2), gamount N(14,4), prtmark I, gnote2 C(40) NULL, tradeqty2 N(14,4), smemo M, sizerem C(40), "
    u"omemo M, orem C(200), oaddpri N(14,4), pmemo M, pgrem C(200), paddpri N(14,4), tsmno C(10), tskno I, tsgno I, "
    u"notdis I, nosmark I, listprice N(14,4), mkdname C(40), datakind I, discname C(20), pklist1 C(250), "
    u"pklist2 C(250), pklist3 C(250), amount N(14,4), oprice N(14,4), oamount N(14,4), pointqty N(14,4), "
    u"goodno2 C(20), tunitqty N(14,4), wtradeqty N(14,4), peopleqty I"_s;

// The server's column type for a field of a local table, so that one field list describes both.
// N(14,4) becomes numeric(14,4), and memos fall through to text.
QString columnOf(const Field& field) {
    switch (field.type) {
        // Not char, which PostgreSQL would pad with blanks to the full width.
        case FieldType::character: return u"varchar(%1)"_s.arg(field.width);
        case FieldType::numeric: return u"numeric(%1,%2)"_s.arg(field.width).arg(field.decimals);
        case FieldType::integer: return u"integer"_s;
        case FieldType::date: return u"date"_s;
        case FieldType::dateTime: return u"timestamp"_s;
        case FieldType::logical: return u"boolean"_s;
        default: return u"text"_s;
    }
}

// Index tags for the local tables of goods and customers; other tables get none, and neither do
// tables on the server.
std::vector<Tag> tagsOf(const Table& table) {
    if (table.local == u"goods") return {{u"goodn"_s, u"goodno"_s}, {u"goodbc"_s, u"gbarcode"_s}};
    if (table.local == u"ctm") return {{u"ctmn"_s, u"ctmno"_s}};
    return {};
}

QStringList fieldsOfEach(const Rows& rows, QStringView fields) {
    QStringList texts;
    for (const Row& row : rows) texts << fieldsOf(row, fields);
    return texts;
}

}  // namespace

// Names must be parted by exactly one blank, since split keeps empty parts and a second blank
// would ask for a field without a name.
QString fieldsOf(const FieldReader& row, QStringView fields) {
    QStringList texts;
    for (const QStringView field : fields.split(u' ')) texts << row.get(field).toString();
    return texts.join(u'|');
}

OrderingScreen::OrderingScreen(Context& context, QStringView name)
    : stdforms(context, name, {u"點餐", u"Ordering"}, u"shop"), containers_(new QVBoxLayout) {
    pcondflag = EditState::adding;
    auto* order = new Card(*this);
    auto* columns = new QHBoxLayout;
    columns->addLayout(containers_, 3);
    columns->addWidget(order, 2);
    body().addLayout(columns);
    addBoxes(order->body());
    // A screen made on a context without an order simply goes without the grid.
    if (Cursor* lines = workspace().find(u"opitem_v")) {
        auto* browser = new xbrowse(*this);
        browser->setSource(*lines, {{u"line_no"_s, u"序", 3, u"999"_s},
                                    {u"goodno"_s, u"貨號", 6},
                                    {u"tradeqty"_s, u"數量", 6, u"9999.99"_s},
                                    {u"saleprice"_s, u"單價", 8, u"99,999.99"_s}});
        browser->hideRowButtons();
        order->body().addWidget(browser, 1);
    }
    addHiddenMembers();
    resize(1024, 728);
}

void OrderingScreen::addBoxes(QVBoxLayout& panel) {
    auto* fields = new FieldGrid(panel, 2);
    // Both masks are taken from the context once, while the screen is built; withOrder sets the
    // decimals before that.
    const QString quantities = context().get(cQtypic);
    const QString amounts = context().get(cAmopic);
    // The number becomes part of the member's name, by which it is looked up, so it cannot be
    // changed to follow the order on screen.
    const auto box = [&](int number, const Text& caption, const QString& mask = {}, int span = 1) {
        auto* box = new stextbox(*this, numbered(u"stextbox", number));
        if (!mask.isEmpty()) box->setInputMask(mask);
        fields->add(new slabel(*this, numbered(u"caption", number), caption), box, span);
    };
    // A getkey brings its own caption, and the mask belongs to the text box inside it.
    const auto field = [&](QStringView name, const Text& caption, const QString& mask = {}) {
        auto* field = new getkey(*this, name, caption);
        if (!mask.isEmpty()) field->text1->setInputMask(mask);
        fields->add(field);
    };
    field(u"fgetkey2", {u"客戶", u"Customer"});
    field(u"getkey11", {u"發票", u"Invoice"});
    box(1, {u"品名", u"Goods"}, {}, 2);
    box(2, {u"序號", u"Line"});
    box(10, {u"數量", u"Quantity"}, quantities);
    box(8, {u"筆數", u"Lines"});
    box(9, {u"總量", u"In all"}, quantities);
    box(5, {u"份數", u"Portions"}, quantities);
    box(4, {u"折扣", u"Discounts"}, amounts);
    field(u"getkey6", {u"金額", u"Amount"}, amounts);
    field(u"getkey7", {u"稅額", u"Tax"}, amounts);
    box(3, {u"合計", u"Total"}, amounts, 2);
    // Has to come after box 3 is made above, as it is found by name.
    setFontSize(*findMember<QWidget>(*this, u"stextbox3"), 22, true);
    (new stextbox(*this, u"stextbox11"))->hide();
    // Numbers 6 and 7 are left out because the visible amount and tax fields already bear those
    // names.
    for (const int number : {1, 2, 3, 4, 5, 8, 9, 10}) (new getkey(*this, numbered(u"getkey", number)))->hide();

    auto* photo = new QWidget(this);
    photo->setObjectName(u"gphoto"_s);
    (new QVBoxLayout(photo))->addWidget(new Picture(context(), u"image3"));
    photo->hide();
}

void OrderingScreen::addHiddenMembers() {
    for (const QString& name : {u"shape7"_s, u"shape9"_s, u"shape48"_s, u"shape64"_s}) {
        auto* shape = new scmdbtn(*this, name);
        shape->hide();
        // The click is recorded before onClick runs, so the callback finds it in clicks. onClick
        // is read at the click, so a test may set it after the screen is made.
        on(shape, &QAbstractButton::clicked, [this, name] {
            clicks << name;
            if (onClick) onClick(name);
        });
    }
    // The screen is their parent and deletes them; the object name is what they are found by.
    for (const QStringView name : {members::polePort, members::escapePort, members::scalePort})
        (new SerialPort(context().paths(), this))->setObjectName(name.toString());
    auto* timer = new QTimer(this);
    timer->setObjectName(u"timer1"_s);
    // With an interval of one minute, a short test finds the timer running but meets no timeout.
    timer->start(60'000);
}

void OrderingScreen::place(QWidget& widget, QStringView container) {
    auto* parent = findMember<QWidget>(*this, container);
    // The first use of a container makes it; later calls find it by name and add to the same grid.
    if (!parent) {
        parent = new QWidget(this);
        parent->setObjectName(container.toString());
        auto* cells = new QGridLayout(parent);
        cells->setContentsMargins({});
        for (int column = 0; column < controlsInARow; ++column) cells->setColumnStretch(column, 1);
        // Empty rows get their share of the height too, so a single control keeps the size of a
        // tile instead of filling the container.
        for (int row = 0; row < rowsOfControls; ++row) cells->setRowStretch(row, 1);
        containers_->addWidget(parent, 1);
        // A widget added to a parent that is already on show stays hidden until it is shown
        // itself.
        parent->show();
    }
    auto& cells = dynamic_cast<QGridLayout&>(*parent->layout());
    // The count of controls so far gives the next cell: after 7 of them, 7 / 5 and 7 % 5 put the
    // eighth into row 1, column 2, counted from 0.
    cells.addWidget(&widget, cells.count() / controlsInARow, cells.count() % controlsInARow);
    widget.show();
}

// withOrder runs while the members are still being made, so it may use what the base class holds,
// such as context and now, but not host or screen.
OrderingHost::OrderingHost(Source::Mode mode) : screen(withOrder()) {
    if (mode == Source::Mode::server) {
        // Comes before the tables, because table() asks onServer() where to make them.
        server = std::make_unique<TestServer>();
        context.set(_xConnectionid, context.connections().open(server->connectionText()));
        context.setMark(qm::marks::lookupTries, u"1"_s);
        screen.psqlquery = true;
    }
    makeFolder(folder.path(u"data"_s));
    table(tables::goods, goodsFields);
    table(tables::customers, customerFields);

    context.procedures().add(u"readweight", [this](const Values&) {
        if (scaleReadings.empty()) throw Error(u"the scale was read once too often");
        const Value reading = scaleReadings.front();
        scaleReadings.pop_front();
        return reading;
    });
    pole.plugInto(folder.path(), polePortNumber);
    host.setProperty(u"pdispport", polePortNumber);
    auto& escapePort = host.member<SerialPort>(members::escapePort);
    escapePort.setCommPort(escapePole.path());
    escapePort.setPortOpen(true);

    // Started only now, so that whatever it runs finds the tables, the scale and the poles in
    // place.
    screen.start();
    host.setBox(members::tax, 0);
    screen.show();
    screen.activateWindow();
}

Context& OrderingHost::withOrder() {
    setDecimals(2, 2, 2);
    const Row header{{u"taxrate", 5}, {u"tradedate", now.date()}};
    // The header has one record from the start, while the lines begin with none.
    context.workspace().adopt(u"outp_v"_s, memoryCursor(parseFields(headerFields), {header}));
    context.workspace().adopt(u"opitem_v"_s, memoryCursor(parseFields(lineFields)));
    return context;
}

void OrderingHost::table(const Table& table, QStringView fields, const Rows& rows) {
    // A table without a server name stays local even in server mode, which is what locally() makes
    // use of.
    if (onServer() && !table.server.isEmpty()) {
        QStringList columns;
        for (const Field& field : parseFields(fields)) columns << field.name + u' ' + columnOf(field);
        // PostgreSQL sends a notice when the table to drop does not exist; raising the level to
        // warning keeps that out of the test's output.
        server->run(u"set client_min_messages = warning; drop table if exists %1; create table %1 (%2)"_s.arg(
            table.server, columns.join(u", ")));
    } else {
        const QString name = table.local.toString();
        // An earlier call may have left the table open, and it is about to be replaced.
        context.workspace().close(name);
        context.workspace().create(uR"(data\)"_s + name, parseFields(fields), tagsOf(table));
        context.workspace().close(name);
        context.workspace().open(name);
    }
    for (const Row& row : rows) add(table, row);
}

QStringList OrderingHost::stored(const Table& table, QStringView fields) {
    // A server promises no order of rows unless asked, so they are sorted by the first field.
    // Local rows are read without sorting, so a test for both modes should add its rows in that
    // order.
    const QStringList order = onServer() ? QStringList{fields.split(u' ').first().toString()} : QStringList();
    return fieldsOfEach(host.source().rows(table, {}, order), fields);
}

void OrderingHost::enter(Row line) {
    const Order order(host);
    if (!line.has(u"line_no")) line.set(u"line_no", order.highestLineNumber() + 1);
    order.append(line);
}

QStringList OrderingHost::lines(QStringView fields) {
    return fieldsOfEach(lineCursor().rows(), fields);
}

void OrderingHost::setDecimals(int quantity, int price, int amount) {
    set(qm::marks::quantityDecimals, QString::number(quantity));
    set(qm::marks::priceDecimals, QString::number(price));
    set(qm::marks::amountDecimals, QString::number(amount));
    // Comes last, so that it finds all three marks set.
    applyDecimals(context);
}

void OrderingHost::touch(QWidget& control) {
    // Lets pending layout and show events run first, or the middle would be worked out from an
    // outdated size.
    QCoreApplication::processEvents();
    // On failure this leaves only touch(); the calling test goes on.
    ASSERT_TRUE(control.isVisible()) << control.objectName().toStdString();
    const QPoint middle = control.rect().center();
    // mouseClick delivers to the widget it is given without looking for children, so the child
    // under the middle is found here, as a real click would find it. The click then lands in the
    // middle of that child.
    QWidget* topmost = control.childAt(middle);
    QTest::mouseClick(topmost ? topmost : &control, Qt::LeftButton);
}

QString OrderingHost::boxes(QStringView paths) {
    QStringList texts;
    for (const QStringView path : paths.split(u' ')) texts << host.box(path).toString();
    return texts.join(u'|');
}

void OrderingHost::dialog(QStringView name, const std::function<void(const Values&)>& answer) {
    // The form returns an empty value, so an answer can reach the control only through shared
    // variables. The function is copied and may be a temporary.
    context.forms().add(name, [answer](const Values& arguments) { return answer(arguments), Value(); });
}

void OrderingHost::makeSecondScreenFiles(QStringView more) {
    // A workspace of its own keeps these files out of the tables that the context has open.
    Workspace workspace(context.environment());
    const QString record =
        u"datadate D, scr_line1 C(100), scr_line2 C(100), scr_line3 C(100), itemcount I, tamount N(14,4), "
        u"cashpay N(14,4), retcash N(14,4), autoexit I"_s;
    // This file gets its one record at once, with autoexit on; the file of lines below starts
    // empty.
    workspace.create(u"Scr2_data.DBF"_s, parseFields(more.isEmpty() ? record : record + u", "_s + more.toString()))
        .append({{u"autoexit", 1}});
    workspace.create(u"scr2_datai.dbf"_s,
                     parseFields(u"pkno I, bpkno I, goodname2 C(60), okind C(10), gnote2 C(40), rem C(200), "
                                 u"tradeqty N(14,4), saleprice N(14,4), prtmark I, tunitqty N(14,4), delmark I"));
}

QStringList OrderingHost::secondScreen(QStringView file, QStringView fields) {
    // The code page cp950 is Traditional Chinese. Field names must be given in lower case. Nulls
    // become empty texts, and %.12g prints 100.0 as 100.
    const QString script =
        uR"(
import sys, dbfread
for record in dbfread.DBF(sys.argv[1], encoding='cp950', lowernames=True):
    values = [record[field] for field in sys.argv[2].split()]
    print('|'.join('' if v is None else '%.12g' % v if isinstance(v, float) else str(v) for v in values)))"_s;
    QProcess python;
    // -Xutf8 makes Python write UTF-8 whatever the locale, as fromUtf8 below expects.
    python.start(u"/usr/bin/python3"_s, {u"-Xutf8"_s, u"-c"_s, script,
                                         context.paths().resolve(file.toString() + u".dbf"_s), fields.toString()});
    python.waitForFinished();
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Drops the empty part after the last line break, but also a record whose only requested field
    // is empty.
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace qm::ordering
