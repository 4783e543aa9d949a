/*
 * Turns the selected cursor into an Excel workbook, directed by public variables and hook
 * programs. eprint parses the column descriptors and publishes arrays and counters as variables;
 * fill then opens the workbook and writes the heading, a row per record, the subtotals and the
 * end. A row travels as text with its cells between '#' signs, so a hook can rewrite it before
 * cellsOf splits it and listdata writes it. Hooks call back through the bound procedures into the
 * same ListingState, with nrow as the shared write position. excelon must come before writing,
 * exceloff ends the listing, and rows go from top to bottom.
 */
#include "labels/reports/excel_listing.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <map>

#include "core/globals.h"
#include "core/marks.h"
#include "core/msgbox.h"
#include "core/table_access.h"
#include "platform/desktop/desktop_programs.h"
#include "platform/programs/program_runner.h"
#include "platform/values/big5.h"
#include "platform/values/dates.h"
#include "platform/xbase/expression.h"

namespace qm {
namespace {

const QString fontNames[]{u"標楷體"_s, u"新細明體"_s, u"GRAMAN"_s};
const Text noListing{u"沒有進行中的 Excel 清單", u"No Excel listing is open"};

/// The hooks, which `exceloff` empties; `cPlistprg`, `cListprg` and `cEndstatus` stay.
const QStringView clearedHooks[]{u"cTitleprg", u"cFuncprg",   u"cHeadprg", u"cContentprg",
                                 u"cBelowprg", u"cSubtotprg", u"cSubmark", u"cEndprg"};

// The values are single bits, so several edges fit in one byte: left, top and bottom make 1 + 4 +
// 8 = 13.
enum class Edge : uint8_t { none = 0, left = 1, right = 2, top = 4, bottom = 8 };

/// What one cell looks like; the workbook gets one format for each that occurs.
struct Look {
    int font = 0;   ///< 1 to 3, 0 as the sheet has it
    int style = 0;  ///< 1 regular, 2 bold, 3 italic
    int size = 0;
    uint8_t thin = 0;    ///< Edge bits
    uint8_t medium = 0;  ///< Edge bits
    bool wrap = false;
    bool top = false;
    bool centre = false;
    bool text = false;  ///< the number format "@"
    bool date = false;

    auto operator<=>(const Look&) const = default;
};

uint8_t bordersOf(int lineType, bool first, bool last) {
    using enum Edge;
    const auto bits = [](std::initializer_list<Edge> edges) {
        uint8_t b = 0;
        for (Edge e : edges) b |= uint8_t(e);
        return b;
    };
    switch (std::abs(lineType)) {
        case 1: return bits({left, right});
        // One frame around the whole row: of three cells the first gets 13, the middle 12 and the
        // last 14, so no line stands between them.
        case 2: return uint8_t(bits({top, bottom}) | (first ? uint8_t(left) : 0) | (last ? uint8_t(right) : 0));
        case 3: return bits({left, right, top, bottom});
        case 4: return bits({top, bottom});
        case 7: return bits({top});
        case 8: return bits({bottom});
        default: return 0;
    }
}

QString digits(int number, int width) {
    return QString::number(number).rightJustified(width);
}

}  // namespace

QStringList cellsOf(const QString& rowText) {
    // A '#' inside a value must not split it, so a '#' ends a cell just where the row ends,
    // another '#' follows, or the next characters look like a new cell. Thus #10,11,@A#1#@# gives
    // the cells 10,11,@A#1 and @. Characters after the last closing '#' are dropped, and a row
    // that does not start with '#' has no cells.
    static const QRegularExpression cellStart(u"^(@#|\\d\\d,[ \\d]{0,2},)"_s);
    QStringList cells;
    if (!rowText.startsWith(u'#')) return cells;
    qsizetype begin = 1;
    for (qsizetype i = 1; i < rowText.size(); ++i) {
        if (rowText[i] != u'#') continue;
        const bool ends = i + 1 == rowText.size() || (i + 1 < rowText.size() && rowText[i + 1] == u'#') ||
                          cellStart.match(QStringView(rowText).mid(i + 1)).hasMatch();
        if (!ends) continue;
        cells << rowText.mid(begin, i - begin);
        begin = i + 1;
    }
    return cells;
}

QString columnLetters(int n) {
    QString letters;
    // Counts from 1 without a zero digit, hence the n - 1: 26 gives Z, 27 gives AA, 28 gives AB.
    // Zero or less gives an empty text.
    for (; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

class Listing {
public:
    explicit Listing(QString path) : path_(std::move(path)) {
        // Constant memory keeps just the current row and flushes the earlier ones, which holds
        // memory use down for long tables but rules out going back to a row above.
        lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = nullptr};
        const QByteArray file = QFile::encodeName(path_);
        book_ = workbook_new_opt(file.constData(), &options);
        sheet_ = book_ ? workbook_add_worksheet(book_, nullptr) : nullptr;
        if (!sheet_) throw FileError(path_, {u"無法建立活頁簿", u"the workbook cannot be made"});
        worksheet_gridlines(sheet_, LXW_HIDE_ALL_GRIDLINES);
    }
    ~Listing() {
        // Closing is what frees the workbook, so an abandoned one is closed too, although that
        // writes the file deleted next. After close, book_ is null and there is nothing left to do
        // here.
        if (book_) {
            workbook_close(book_);
            QFile::remove(path_);  // a listing that did not reach its end leaves nothing behind
        }
    }
    Q_DISABLE_COPY_MOVE(Listing)

    const QString& path() const { return path_; }

    /// Writes the file. Throws FileError.
    void close() {
        // book_ is emptied before the result is known, because workbook_close frees the workbook
        // even when it fails; the destructor would otherwise free it twice.
        const lxw_error error = workbook_close(std::exchange(book_, nullptr));
        if (error != LXW_NO_ERROR) {
            QFile::remove(path_);
            throw FileError(path_, Text(QString::fromUtf8(lxw_strerror(error))));
        }
    }

    void setWidth(int column, double width) {
        worksheet_set_column(sheet_, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr);
    }

    /// Row and column from 1.
    void writeText(int row, int column, const QString& text, const Look& look) {
        const QByteArray utf8 = text.toUtf8();
        check(
            worksheet_write_string(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), utf8.constData(), format(look)));
    }
    void writeNumber(int row, int column, double number, const Look& look) {
        check(worksheet_write_number(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), number, format(look)));
    }
    void writeDate(int row, int column, QDate date, Look look) {
        // Excel stores a date as a plain number, so without the date format the cell would show
        // that number.
        look.date = true;
        lxw_datetime moment{date.year(), uint8_t(date.month()), uint8_t(date.day()), 0, 0, 0};
        check(worksheet_write_datetime(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), &moment, format(look)));
    }
    void writeBlank(int row, int column, const Look& look) {
        check(worksheet_write_blank(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), format(look)));
    }

private:
    void check(lxw_error error) const {
        // A row above the last written is no longer in memory: a hook that goes back gets told so.
        if (error != LXW_NO_ERROR) throw FileError(path_, Text(u"Excel: "_s + QString::fromUtf8(lxw_strerror(error))));
    }

    // Gives one format per distinct look, made at its first use and found again in formats_
    // afterwards. The workbook owns the formats, so the pointers hold until it is closed. The
    // default look needs no format, and bold or italic takes effect just when a font from 1 to 3
    // is given.
    lxw_format* format(const Look& look) {
        if (look == Look()) return nullptr;
        auto [place, isNew] = formats_.try_emplace(look, nullptr);
        if (!isNew) return place->second;
        lxw_format* f = workbook_add_format(book_);
        if (look.font >= 1 && look.font <= 3) {
            const QByteArray name = fontNames[look.font - 1].toUtf8();
            format_set_font_name(f, name.constData());
            if (look.style == 2) format_set_bold(f);
            if (look.style == 3) format_set_italic(f);
        }
        if (look.size > 0) format_set_font_size(f, look.size);
        const auto edge = [&](Edge e) -> uint8_t {
            if (look.medium & uint8_t(e)) return LXW_BORDER_MEDIUM;
            return (look.thin & uint8_t(e)) ? LXW_BORDER_THIN : LXW_BORDER_NONE;
        };
        format_set_left(f, edge(Edge::left));
        format_set_right(f, edge(Edge::right));
        format_set_top(f, edge(Edge::top));
        format_set_bottom(f, edge(Edge::bottom));
        if (look.wrap) format_set_text_wrap(f);
        if (look.top) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (look.centre) format_set_align(f, LXW_ALIGN_CENTER);
        if (look.text) format_set_num_format(f, "@");
        if (look.date) format_set_num_format(f, "yyyy/mm/dd");
        return place->second = f;
    }

    QString path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::map<Look, lxw_format*> formats_;
};

namespace {

/// The listing that `excelon` began, shared by the procedures until `exceloff`.
struct ListingState {
    std::unique_ptr<Listing> listing;
    std::map<QString, Expression> expressions;  // each source is parsed once, however many rows use it
    bool shown = false;                         // begun to be seen as it grows, so it is seen when it is done

    Listing& current() const {
        if (!listing) throw Error(noListing);
        return *listing;
    }
};

// Lives for one procedure call and keeps no data of its own: what must last from call to call is
// in the variables, where hooks can change it, or in ListingState.
class Engine {
public:
    Engine(Context& context, ListingState& state) : context_(context), state_(state) {}

    Variables& vars() const { return context_.variables(); }
    Value var(QStringView name) const {
        const Value* value = vars().find(name);
        return value ? *value : Value();
    }
    int number(QStringView name) const { return var(name).integer(); }
    QString text(QStringView name) const { return var(name).isText() ? var(name).text() : QString(); }

    /// Runs the hook of that variable, when it names one.
    bool runHook(QStringView variable) {
        const QString hook = text(variable).trimmed();
        if (hook.isEmpty()) return false;
        // A bound procedure takes precedence over a program of the same name. The result tells
        // whether a hook was named, which lets the caller fall back on its built-in output.
        if (context_.procedures().has(hook))
            context_.procedures().call(hook);
        else
            context_.programs().run(hook);
        return true;
    }

    Value evaluate(const QString& source) {
        auto place = state_.expressions.find(source.trimmed());
        if (place == state_.expressions.end())
            place = state_.expressions.emplace(source.trimmed(), Expression(source.trimmed())).first;
        // Past the last record there is no current row, so the expression is then evaluated
        // without a table.
        Cursor* table = context_.workspace().selected();
        return context_.workspace().evaluate(place->second, table && !table->eof() ? table : nullptr);
    }

    /// `listdata`: one row at `nrow`.
    void listdata(int count, const QString& rowText, int lineType) {
        Listing& sheet = state_.current();
        const int row = number(u"nrow");
        const QStringList cells = cellsOf(rowText);
        for (int n = 1; n <= count; ++n) {
            if (n > cells.size() || cells[n - 1].isEmpty()) break;
            const QString& cell = cells[n - 1];
            // Columns count from 1 but the list from 0, so cells[n] is the next cell; the tests
            // before it keep the index in range. The row ends at count, at the end of the list or
            // before the first empty cell, whichever comes first.
            const bool last = n == count || n == cells.size() || cells[n].isEmpty();
            Look look;
            // Types 0 and -99 draw no lines; -99 still wraps, because it is negative.
            if (lineType != 0 && lineType != -99) look.thin = bordersOf(lineType, n == 1, last);
            if (lineType < 0) look.wrap = look.top = true;
            // The value starts after a prefix of exactly six characters: 12,14,goodname means font
            // 1, bold, size 14 and the value goodname. A code such as 10, whose second digit is
            // outside 1 to 3, leaves font and size as the sheet has them.
            if (const QString valueText = cell.mid(6); cell == u"@" || valueText == u"NULL") {
                sheet.writeBlank(row, n, look);
            } else {
                const QString code = cell.left(2);
                const int size = cell.mid(3, 2).trimmed().toInt();
                if (code.size() == 2 && code[0] >= u'1' && code[0] <= u'3' && code[1] >= u'1' && code[1] <= u'3') {
                    look.font = code[0].digitValue();
                    look.style = code[1].digitValue();
                    look.size = size;
                }
                write(sheet, row, n, valueText, look);
            }
            // Excel lets long text run on into an empty neighbour; the space in the next column
            // stops it at the row's right border.
            if (last && lineType != 0 && lineType != -99) sheet.writeText(row, n + 1, u" "_s, {});
        }
        vars().set(u"nrow", row + 1);
        vars().set(u"npgrow", number(u"npgrow") + 1);
    }

    void write(Listing& sheet, int row, int column, const QString& valueText, Look look) {
        // The first character chooses the kind: '$' a decimal, '@' literal text, '!' a date,
        // otherwise an expression on the current record. So $12.50 becomes the number 12.5, while
        // @12.50 stays text. An unreadable decimal becomes 0; an unreadable date fails the
        // validity test below and is written as text.
        Value value;
        if (valueText.startsWith(u'$'))
            value = Decimal::parse(valueText.mid(1).trimmed()).value_or(Decimal());
        else if (valueText.startsWith(u'@'))
            value = valueText.mid(1);
        else if (valueText.startsWith(u'!'))
            value = parseDate(valueText.mid(1).trimmed(), context_.dateFormat()).value_or(QDate());
        else
            value = evaluate(valueText);
        if (value.isNumber()) {
            sheet.writeNumber(row, column, value.number().toDouble(), look);
        } else if (value.isDate() && value.date().isValid()) {
            sheet.writeDate(row, column, value.date(), look);
        } else {
            // Text stays text: a name that begins with '=' is not a formula, nor "0012" a number.
            look.text = true;
            sheet.writeText(row, column, value.isText() ? value.text() : value.toString(context_.dateFormat()), look);
        }
    }

    /// Writes a text cell at `nrow` and moves on a row.
    void titleLine(int column, const QString& text, Look look) {
        const int row = number(u"nrow");
        state_.current().writeText(row, column, text, look);
        vars().set(u"nrow", row + 1);
        vars().set(u"npgrow", number(u"npgrow") + 1);
    }

    void listtitle() {
        // A section is written by its hook or by the built-in lines, and the next one starts
        // wherever nrow then stands, so a hook must leave nrow below the rows it wrote. A middle
        // column under 1 becomes 1, the first column.
        const int middle = std::max(number(u"nmidcol"), 1);
        if (!runHook(u"cTitleprg")) {
            titleLine(middle, context_.get(_xTitle).trimmed(), {.font = 1, .style = 2, .size = 18, .centre = true});
            if (!context_.get(_xAddress).trimmed().isEmpty())
                titleLine(middle,
                          context_.get(_xAddress).trimmed() + u"     TEL:"_s + context_.get(_xTel).trimmed() +
                              u"     FAX:"_s + context_.get(_xFax).trimmed(),
                          {.font = 1, .style = 1, .size = 9, .centre = true});
            titleLine(1,
                      u"列印日期:"_s + formatDate(context_.get(_xToday), context_.dateFormat()) + u"/頁次:"_s +
                          QString::number(number(u"npage")).right(3),
                      {.font = 1, .style = 1, .size = 10});
        }
        if (!runHook(u"cFuncprg"))
            titleLine(middle, text(u"cfunction"), {.font = 1, .style = 2, .size = 14, .centre = true});
        const int heads = number(u"nheadline");
        if (heads > 0) {
            for (int n = 1; n <= heads; ++n) {
                const QString head = text(u"cHead"_s + QString::number(n));
                const bool wrapped = head.startsWith(u'!');
                titleLine(1, wrapped ? head.mid(1) : head,
                          {.font = 1, .style = 1, .size = 11, .wrap = wrapped, .text = true});
            }
        } else {
            runHook(u"cHeadprg");
        }
        if (number(u"ncontentline") > 0) {
            const int row = number(u"nrow");
            const Values captions = var(u"afcap").list();
            const Values styles = var(u"afcapstyle").list();
            const Values sizes = var(u"afcapsize").list();
            for (size_t n = 0; n < captions.size(); ++n) {
                const QString code = n < styles.size() ? styles[n].text() : QString();
                Look look{.thin = uint8_t(uint8_t(Edge::left) | uint8_t(Edge::right)),
                          .medium = uint8_t(uint8_t(Edge::top) | uint8_t(Edge::bottom))};
                // Font and style fall back separately to 1, and size 0 to 11: code 32 with size 0
                // gives font 3, bold, 11 points; code 2 gives font 2, regular.
                look.font = code.size() > 0 && code[0] >= u'1' && code[0] <= u'3' ? code[0].digitValue() : 1;
                look.style = code.size() > 1 && code[1] >= u'1' && code[1] <= u'3' ? code[1].digitValue() : 1;
                const int size = n < sizes.size() ? sizes[n].integer() : 0;
                look.size = size == 0 ? 11 : size;
                state_.current().writeText(row, int(n) + 1, captions[n].text(), look);
            }
            vars().set(u"nrow", row + 1);
            vars().set(u"npgrow", number(u"npgrow") + 1);
        } else {
            runHook(u"cContentprg");
        }
    }

    QString countText(const Text& words, int count) const {
        return Text(u"%1共%2 筆", u"%1%2 records")
            .arg(words, context_.isEnglish() ? QString::number(count) : digits(count, 4))
            .in(context_.language());
    }

    QString sumsFrom(size_t first, QStringView sums) const {
        const Values types = var(u"aftype").list();
        const Values decimals = var(u"afdec").list();
        const Values totals = var(sums).list();
        QString row;
        // Columns without a sum get NULL and not an empty cell, because listdata stops at the
        // first empty one. With two decimals 1234.5 becomes 1234.50, padded to 14 places; write
        // trims the padding again. afdec and the sums must be as long as aftype.
        for (size_t n = first; n < types.size(); ++n) {
            const QString type = types[n].text();
            if (type == u"S" || type == u"T") {
                const int places = decimals[n].integer();
                row += u"10,11,$"_s + totals[n].number().rounded(places).toString(places).rightJustified(14) + u'#';
            } else {
                row += u"10,11,NULL#"_s;
            }
        }
        return row;
    }

    QString cellStyle(size_t column) const {
        // column counts from 0. The style must have two characters, and the size is padded to two,
        // since listdata looks for the value at a fixed place: style 12 and size 9 give 12,09, as
        // prefix. A column beyond the arrays gets 10,11, instead.
        const Values styles = var(u"afstyle").list();
        const Values sizes = var(u"afsize").list();
        const QString style = column < styles.size() ? styles[column].text() : u"10"_s;
        const QString size =
            column < sizes.size() ? QString::number(sizes[column].integer()).rightJustified(2, u'0') : u"11"_s;
        return style + u',' + size + u',';
    }

    void subtotal() {
        const QString words = countText({u"小計:", u"Subtotal:"}, number(u"nsubcounter"));
        // The first cell is blank and the words take the second, so the sums start at index 2;
        // total puts its words in the first cell and starts at 1.
        const QString row = u"#@#"_s + cellStyle(1) + u'@' + words + u'#' + sumsFrom(2, u"asubsum");
        listdata(number(u"nfieldn"), row, number(u"nlinetype") == 0 ? 0 : 2);
    }

    void total() {
        const QString words = countText({u"總計:", u"Total:"}, number(u"ncounter"));
        const QString row = u"#"_s + cellStyle(0) + u'@' + words + u'#' + sumsFrom(1, u"atotsum");
        listdata(number(u"nfieldn"), row, 2);
    }

    void customer() { listdata(number(u"nfieldn"), u"#@#10,11,ctmname#@#@#@#@#@#"_s, 2); }

    void excelon(const QString& flag) {
        const QString path = context_.paths().resolve(tempfile(context_, u"F"_s) + u".xlsx"_s);
        // A listing that is still open is replaced here, and its destructor deletes the unfinished
        // file.
        state_.listing = std::make_unique<Listing>(path);
        state_.expressions.clear();
        state_.shown = flag == u"1";
    }

    /// Ends the listing, writes the workbook and hands it on when `flag` is '1'. Gives the workbook's path.
    QString exceloff(const QString& flag) {
        // The end step comes first because it still writes to the sheet; '*' asks for the built-in
        // total. The hooks are then emptied so that they do not act on the next listing, and the
        // listing leaves the shared state before close, so a failed close leaves none open.
        const QString end = text(u"cEndprg").trimmed();
        if (end == u"*")
            total();
        else if (!end.isEmpty())
            runHook(u"cEndprg");
        for (QStringView hook : clearedHooks) vars().set(hook, QString());
        std::unique_ptr<Listing> done = std::move(state_.listing);
        if (!done) throw Error(noListing);
        done->close();
        if (flag == u"1" || state_.shown) desktop::openSpreadsheet(done->path());
        return done->path();
    }

    void eprint();

private:
    /// The column arrays of a listing, read from the caller's descriptors.
    struct Columns {
        Values afname, aftype, afdec, afstyle, afspace, afsize, afcap, afcolwidth, afcapstyle, afcapsize, afcol,
            asubsum, atotsum;
        QString content, side;

        bool isSum(size_t n) const { return aftype[n].text() == u"S" || aftype[n].text() == u"T"; }
    };

    /// Nothing, after telling which, when a descriptor is malformed.
    std::optional<Columns> readColumns(int columns);
    void fill(const Columns& c);
    QString recordRow(const Columns& c, int breaks);
    void addToSums(const Columns& c);
    void endGroupBefore(const Columns& c, const Value& next);

    Context& context_;
    ListingState& state_;
};

std::optional<Engine::Columns> Engine::readColumns(int columns) {
    Columns c;
    for (int n = 1; n <= columns; ++n) {
        const QString descriptor = text(u"cFldtype"_s + QString::number(n));
        // Eight parts need seven commas; further commas belong to the expression, which is joined
        // together again. S,2,12,10,11,,Amount,round(a*b,2) is thus a summed column with 2
        // decimals, width 12 and the expression round(a*b,2).
        if (descriptor.count(u',') < 7) {
            context_.messages().showStatusAndWait(
                context_.tr(Text(u"W欄位設定格式錯誤!%1", u"WField is set to the malformed!%1").arg(descriptor)));
            return std::nullopt;
        }
        const QStringList parts = descriptor.split(u',');
        const QString type = parts[0].trimmed().toUpper();
        c.aftype.push_back(type);
        c.afdec.push_back(parts[1].trimmed().toInt());
        const double width = parts[2].trimmed().toDouble();
        c.afcolwidth.push_back(Decimal::fromDouble(width == 0 ? 8.38 : width));
        c.afstyle.push_back(parts[3].trimmed());
        c.afcapstyle.push_back(parts[3].trimmed());
        c.afsize.push_back(parts[4].trimmed().toInt());
        c.afcapsize.push_back(parts[4].trimmed().toInt());
        c.afspace.push_back(parts[5].trimmed());
        c.afcap.push_back(parts[6]);
        c.afname.push_back(parts.mid(7).join(u','));
        c.asubsum.push_back(Decimal());
        c.atotsum.push_back(Decimal());
        if (type == u"X") {
            c.afcol.push_back(Value());
        } else {
            // X columns have an entry in afcol too, so the number is the real sheet column: types
            // C, X, S give 1, empty and 3.
            c.afcol.push_back(int(c.afcol.size()) + 1);
            c.content += parts[6] + u'!';
            c.side += QString(big5::width(parts[6]), u'=') + (n == columns ? u'=' : u'!');
        }
    }
    return c;
}

QString Engine::recordRow(const Columns& c, int breaks) {
    // After a group's first record the leading columns, as many as breaks says, are left blank:
    // with breaks 1 and the default style, the second record starts with #10,11,NULL#.
    const bool groupHead = text(u"csubprint") == u"1";
    QString row = u"#"_s;
    for (size_t n = 0; n < c.afname.size(); ++n)
        row += cellStyle(n) + (breaks > 0 && !groupHead && int(n) < breaks ? u"NULL"_s : c.afname[n].text()) + u'#';
    if (!text(u"cPlistprg").trimmed().isEmpty()) {
        // The row passes through csavedata so that the hook may replace it whole; what the hook
        // leaves there is what listdata splits.
        vars().set(u"csavedata", row);
        runHook(u"cPlistprg");
        row = text(u"csavedata");
    }
    return row;
}

void Engine::addToSums(const Columns& c) {
    // The running sums are read back from the variables, so changes that a hook made to them
    // count.
    Values sub = var(u"asubsum").list();
    Values tot = var(u"atotsum").list();
    for (size_t n = 0; n < c.afname.size(); ++n) {
        if (!c.isSum(n)) continue;
        const Value value = evaluate(c.afname[n].text());
        // Each amount is rounded before it is added: with 2 decimals, 0.126 taken twice gives
        // 0.26, not 0.25.
        const Decimal amount =
            (value.isText() ? Decimal::leading(value.text().trimmed()) : value.number()).rounded(c.afdec[n].integer());
        sub[n] = sub[n].number() + amount;
        tot[n] = tot[n].number() + amount;
    }
    vars().set(u"asubsum", Value(sub));
    vars().set(u"atotsum", Value(tot));
}

void Engine::endGroupBefore(const Columns& c, const Value& next) {
    // The cursor already stands on the next record, so a subtotal hook that reads fields sees that
    // one, not the group's last. Sums and nsubcounter are cleared after the subtotal has used
    // them, and csubprint 1 marks the next record as the first of its group.
    vars().set(u"nsubno", number(u"nsubno") + 1);
    const QString step = text(u"cSubtotprg").trimmed();
    if (step == u"*")
        subtotal();
    else if (!step.isEmpty())
        runHook(u"cSubtotprg");
    vars().set(u"lxFholdkey", next);
    vars().set(u"csubprint", u"1"_s);
    Values cleared = var(u"asubsum").list();
    for (size_t n = 0; n < c.afname.size(); ++n)
        if (c.isSum(n)) cleared[n] = Decimal();
    vars().set(u"asubsum", Value(cleared));
    vars().set(u"nsubcounter", 0);
}

void Engine::eprint() {
    const int columns = number(u"nfieldn");
    // Descriptors are read before the variables are made, so a malformed one ends the call with
    // the caller's variables as they were.
    std::optional<Columns> read = readColumns(columns);
    if (!read) return;
    Columns& c = *read;
    const int width = big5::width(c.content);
    const int perPage = context_.markNumber(marks::listingRowsPerPage);
    Variables::Frame engine(vars(), {{u"nrow", 1},
                                     {u"npgrow", 1},
                                     {u"npage", 0},
                                     {u"nejectrow", perPage == 0 ? 60 : perPage},
                                     {u"ncounter", 0},
                                     {u"nsubcounter", 0},
                                     {u"nsubno", 0},
                                     {u"lxFholdkey", Value()},
                                     {u"csubprint", u"1"_s},
                                     {u"cexitmark", QString()},
                                     {u"csavedata", QString()},
                                     {u"ccontent", c.content},
                                     {u"cside", c.side},
                                     {u"cside1", QString(width, u'=')},
                                     {u"cside2", QString(width, u'-')}});
    // The column arrays are public for the listing's length.
    const std::pair<QStringView, Values*> arrays[]{
        {u"afname", &c.afname},       {u"aftype", &c.aftype},         {u"afdec", &c.afdec},
        {u"afstyle", &c.afstyle},     {u"afspace", &c.afspace},       {u"afsize", &c.afsize},
        {u"afcap", &c.afcap},         {u"afcolwidth", &c.afcolwidth}, {u"afcapstyle", &c.afcapstyle},
        {u"afcapsize", &c.afcapsize}, {u"afcol", &c.afcol},           {u"asubsum", &c.asubsum},
        {u"atotsum", &c.atotsum}};
    for (const auto& [name, array] : arrays) vars().set(name, Value(*array));
    // Runs on a failure too, so the arrays are emptied even when a hook throws.
    const auto releaseArrays = qScopeGuard([&] {
        for (const auto& [name, array] : arrays) vars().set(name, Value());
    });
    fill(c);
}

void Engine::fill(const Columns& c) {
    const QString submark = text(u"cSubmark").trimmed();
    // Just the first character counts, as a digit: 2 blanks the repeats in two columns, while an
    // empty mark or a letter turns grouping off. Whatever the digit, a group ends when the value
    // of the first column changes.
    const int breaks = submark.isEmpty() ? 0 : submark.left(1).toInt();
    msgbox(context_, {u"C MS.Excel資料轉檔中,請稍待...........", u"C MS.Excel please wait for data conversion...."});
    excelon(context_.markIs(marks::listingHiddenWhileFilled, u'0') ? u"1"_s : u"0"_s);
    // A listing that fails leaves no workbook behind, not even in memory.
    const auto dropped = qScopeGuard([&] { state_.listing.reset(); });
    // An X column is narrowed to 0.01 and not left out, so the columns after it keep their
    // numbers.
    for (size_t n = 0; n < c.afname.size(); ++n)
        state_.listing->setWidth(int(n) + 1, c.aftype[n].text() == u"X" ? 0.01 : c.afcolwidth[n].number().toDouble());

    Cursor* table = context_.workspace().selected();
    const auto firstColumn = [&] { return table && !table->eof() ? evaluate(c.afname[0].text()) : Value(); };
    vars().set(u"lxFholdkey", c.afname.empty() ? Value() : firstColumn());
    listtitle();
    const QString endStatus = text(u"cEndstatus").trimmed();
    while (table && !table->eof()) {
        // Tested before the record is counted or written, so the record that meets the condition
        // is left out; cexitmark below stops after the record instead.
        if (!endStatus.isEmpty() && evaluate(endStatus).logical()) break;
        // The counters go up before the row is built, so the hooks see the current record
        // included.
        vars().set(u"ncounter", number(u"ncounter") + 1);
        vars().set(u"nsubcounter", number(u"nsubcounter") + 1);
        listdata(int(c.afname.size()), recordRow(c, breaks), number(u"nlinetype"));
        runHook(u"cListprg");
        // The sums must be taken before skip, because the column expressions read the current
        // record.
        addToSums(c);
        table->skip();
        if (breaks > 0) {
            const Value next = firstColumn();
            // Reaching the end closes the last group too. Keys A, A, B run the subtotal step after
            // the second record, with nsubcounter 2, and after the third, with nsubcounter 1.
            if (table->eof() || next != var(u"lxFholdkey"))
                endGroupBefore(c, next);
            else
                vars().set(u"csubprint", u"0"_s);
        }
        if (text(u"cexitmark") == u"1") break;
        context_.messages().keepPainted();
    }
    exceloff(u"1"_s);
}

}  // namespace

void addExcelListing(Context& context) {
    auto state = std::make_shared<ListingState>();
    Registry& procedures = context.procedures();
    // Each binding that uses this closure copies it, and with it a share of state, so ListingState
    // lasts as long as those procedures are bound.
    const auto engine = [&context, state] { return Engine(context, *state); };
    procedures.addTyped(u"eprint", [engine] { engine().eprint(); });
    procedures.addTyped(u"listtitle", [engine] { engine().listtitle(); });
    procedures.addTyped(u"listdata", [engine](int count, const QString& row, std::optional<int> lineType) {
        engine().listdata(count, row, lineType.value_or(1));
    });
    procedures.addTyped(u"eprint_s", [engine] { engine().subtotal(); });
    procedures.addTyped(u"eprint_e", [engine] { engine().total(); });
    procedures.addTyped(u"eprint_l", [engine] { engine().customer(); });
    procedures.addTyped(u"excelon",
                        [engine](const std::optional<QString>& flag) { engine().excelon(flag.value_or(QString())); });
    procedures.addTyped(u"exceloff", [engine](const std::optional<QString>& flag) {
        return engine().exceloff(flag.value_or(QString()));
    });
    procedures.addTyped(u"excelopen", [&context](const QString& file, const std::optional<int>&) {
        desktop::openSpreadsheet(context.paths().resolve(file));
    });
    procedures.addTyped(u"wordopen",
                        [&context](const QString& file) { desktop::openWordDocument(context.paths().resolve(file)); });
}

}  // namespace qm
