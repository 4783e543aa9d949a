/*
 * Builds a settings form of four tabbed pages, fills its controls from the stored general settings
 * and, on OK, gathers them again and saves them. The constructor makes the pages first, because
 * they set the control pointers that showSettings(), entered() and followModel() follow.
 * showSettings() and entered() mirror each other: option groups count from 1, the stored settings
 * from 0. Nothing is written before save(), so cancelling leaves the settings as they were. A
 * choice is stored as the position of its option, which makes the order of the captions part of
 * the stored format.
 */
#include "shell/general_settings.h"

#include "framework/panels.h"
#include "framework/text_box.h"
#include "platform/values/big5.h"
#include "products/screen_parts.h"

namespace qm {
namespace {

const Text restart = u"S系統參數更新完成,請關閉本系統,重新進入";
const ButtonFace okCommand{u"Command1", u"check-lg", u"確定", Role::primary};

// The least length of a path box; pathBox() goes beyond it for a longer stored path.
constexpr int pathBytes = 30;
// Has to agree with `lastPort` where the settings are read: a port listed here but beyond that
// limit would be stored and then read back as none.
constexpr int portCount = 12;

const std::vector<Text> noOrYes{u"否", u"是"};
const std::vector<Text> offOrOn{u"不使用", u"啟動密碼"};

slabel* caption(stdforms& form, const Text& text) {
    return new slabel(form, {}, text);
}

slabel* hint(stdforms& form, const Text& text) {
    auto* label = new slabel(form, {}, text, Role::hint);
    label->setWordWrap(true);
    return label;
}

// Hands back two things: the card as the result and, through `grid`, the grid to put its rows in.
// Whatever `grid` pointed to before is overwritten, so callers pass a null pointer.
Card* card(stdforms& form, const Text& heading, FieldGrid*& grid) {
    auto* made = new Card(form, heading);
    grid = new FieldGrid(made->body());
    made->body().addStretch();  // keeps the rows together at the top of a card that is taller than they need
    return made;
}

/// A caption over its control, which is how the narrow columns of the first page have room. A hint stands beside the
/// caption, so that the boxes of a card line up whether they have one or not.
void addItem(stdforms& form, Card& card, const Text& text, QWidget* control,
             const std::optional<Text>& explanation = std::nullopt) {
    auto* label = new slabel(form, {}, text);
    if (!explanation) {
        card.body().addWidget(label);
    } else {
        QHBoxLayout* row = rowOf({label, hint(form, *explanation), nullptr});
        row->setSpacing(gap / 2);
        card.body().addLayout(row);
    }
    card.body().addWidget(control);
    card.body().addSpacing(gap / 2);
}

// The other addItem() takes a widget, so a row or grid of controls is first wrapped in one, which
// takes over the layout. The margins are cleared so that the controls start level with the caption
// above them.
void addItem(stdforms& form, Card& card, const Text& text, QLayout* controls) {
    auto* holder = new QWidget(&card);
    holder->setLayout(controls);
    controls->setContentsMargins({});
    addItem(form, card, text, holder);
}

/// Two cards side by side, of equal width.
QWidget* sideBySide(stdforms& form, QWidget* left, QWidget* right) {
    auto* page = new QWidget(&form);
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins({});
    columns->setSpacing(gap);
    columns->addWidget(left, 1);
    columns->addWidget(right, 1);
    return page;
}

}  // namespace

// The order matters. The pages come first, as they create the controls; then the stored values are
// shown; only then does the scale model get its handler, so filling the form cannot run it and
// replace the stored unit. The first look of the unit options is left to initForm(). Both OK
// buttons run the same save().
setmark::setmark(Context& context) : stdforms(context, u"setmark", generalSettingsCaption, u"gear") {
    pcondflag = EditState::editing;
    placeUnderMainMenu(*this);

    auto* pages = new stdpage(*this, u"Pageframe1", {u"一般設定", u"條碼列印", u"變動條碼", u"嘜頭標籤"});
    pages->page(1).addWidget(makeGeneralPage());
    pages->page(2).addWidget(makeBarcodePage());
    pages->page(3).addWidget(makeVariableBarcodePage());
    pages->page(4).addWidget(makeShippingMarkPage());
    body().addWidget(pages, 1);

    titleRow().addWidget(keyboardButton());
    titleRow().addWidget(acceptButton(faces::ok, [this] { save(); }));
    PictureButton* cancel = closeButton(faces::cancel);
    titleRow().addWidget(cancel);
    // Escape does the same as the cancel button, which closes without calling save().
    pressOnEscape(cancel);
    // The other OK, at the end of the row of page tabs, where it takes no room of its own.
    pages->setCornerWidget(acceptButton(okCommand, [this] { save(); }), Qt::TopRightCorner);

    showSettings(readGeneralSettings(context));
    scaleModel_->onChange = [this] {
        // The groups count from 1 and unitForModel() from 0, hence the -1 and +1: a unit it leaves
        // alone goes from 3 to 2 and back to 3. The unit is moved before followModel() disables
        // options, so the chosen one is not left on a disabled option.
        scaleUnit_->setValue(unitForModel(scaleModel_->value().integer() - 1, scaleUnit_->value().integer() - 1) + 1);
        followModel();
    };
}

// ---- Building

opkey* setmark::options(QStringView name, const std::vector<Text>& captions, int columns) {
    return new opkey(*this, name, captions, columns);
}

// The limit counts bytes, not characters, so a Chinese character uses up more than one of them.
TextBox* setmark::textBox(QStringView name, int bytes) {
    auto* box = new TextBox(*this, name);
    box->setMaxBytes(bytes);
    // Only boxes for short numbers get a width of their own, one column more than they hold: 2
    // bytes give 3 columns, 3 bytes give 4. Longer boxes keep the width they come with.
    if (bytes <= 3) box->setColumns(bytes + 1);
    return box;
}

/// A path that is longer than the box is shown whole, so that confirming it unchanged does not cut it.
TextBox* setmark::pathBox(QStringView name, const QString& path) {
    // A stored path of width 12 gets a box of 30, one of width 42 a box of 42. Blanks at the end
    // of the path do not count.
    return textBox(name, std::max(pathBytes, big5::width(trimRight(path))));
}

// Reads the settings for itself, before the constructor reads them to fill the form, because the
// length of the three path boxes depends on the paths now stored.
QWidget* setmark::makeGeneralPage() {
    const GeneralSettings stored = readGeneralSettings(context());

    auto* basics = new Card(*this, u"基本參數設定");
    // The number of captions has to match the count that readGeneralSettings() gives optionOf()
    // for the same mark, here 4. With a fifth caption its choice would be stored as 4 and read
    // back as noOption. A new option belongs at the end, since one put between the others would
    // change the meaning of the digits already stored.
    dateFormat_ = options(u"dateFormat", {u"台灣年", u"月日年", u"年月日", u"日月年"}, 2);
    temporaryFolder_ = pathBox(u"temporaryFolder", stored.temporaryFolder);
    addItem(*this, *basics, u"[01]日期型態", dateFormat_);
    addItem(*this, *basics, u"[02]暫存目錄", temporaryFolder_);

    auto* decimals = new Card(*this, u"小數參數設定");
    quantityDecimals_ = new spin(*this, u"quantityDecimals", 0, 4);
    priceDecimals_ = new spin(*this, u"priceDecimals", 0, 4);
    priceDecimals_->setHighestStep(2);
    amountDecimals_ = new spin(*this, u"amountDecimals", 0, 2);
    addItem(*this, *decimals, u"[01]數量小數", rowOf({quantityDecimals_, hint(*this, u"位(0..4)"), nullptr}));
    addItem(*this, *decimals, u"[02]單價小數", rowOf({priceDecimals_, hint(*this, u"位(0..4)"), nullptr}));
    addItem(*this, *decimals, u"[03]總價小數", rowOf({amountDecimals_, hint(*this, u"位(0..2)"), nullptr}));

    auto* rights = new Card(*this, u"權限參數設定");
    login_ = options(u"login", offOrOn);
    administratorAccount_ = textBox(u"administratorAccount", 10);
    administratorPassword_ = textBox(u"administratorPassword", 20);
    userAccount_ = textBox(u"userAccount", 10);
    userPassword_ = textBox(u"userPassword", 20);
    // These two boxes are not filled by showSettings(). An empty one tells storePassword() to keep
    // the password, as the hint below says.
    for (TextBox* password : {administratorPassword_, userPassword_}) password->setPassword();
    addItem(*this, *rights, u"[01]密碼檢查", login_);
    addItem(*this, *rights, u"[02]帳號設定", hint(*this, u"密碼留白即維持原密碼"));
    addItem(*this, *rights, u"管理者登入帳號", administratorAccount_, u"(最長10個字元)");
    addItem(*this, *rights, u"管理者登入密碼", administratorPassword_, u"(最長20個字元)");
    addItem(*this, *rights, u"一般使用者登入帳號", userAccount_);
    addItem(*this, *rights, u"一般使用者登入密碼", userPassword_);

    auto* working = new Card(*this, u"操作參數設定");
    changeLog_ = options(u"changeLog", {u"不使用", u"啟動記錄"});
    backupDrive_ = pathBox(u"backupDrive", stored.backupDrive);
    backupFolder_ = pathBox(u"backupFolder", stored.backupFolder);
    askBackupOnExit_ = options(u"askBackupOnExit", noOrYes);
    layout_ = options(u"layout", {u"放大置中", u"自行定位"});
    addItem(*this, *working, u"[01]異動記錄", changeLog_);
    addItem(*this, *working, u"[02]備份磁碟", backupDrive_, u"[例如 C ]");
    addItem(*this, *working, u"備份目錄", backupFolder_, u"[例如 QM_BACK]");
    addItem(*this, *working, u"結束系統時是否詢問備份", askBackupOnExit_);
    addItem(*this, *working, u"[03]版面設定", layout_);

    auto* page = new QWidget(this);
    auto* columns = new QGridLayout(page);
    columns->setContentsMargins({});
    columns->setSpacing(gap);
    // The two small cards share the first column, one above the other. The rights and working
    // cards each span both rows, so that the three columns end at the same height.
    columns->addWidget(basics, 0, 0);
    columns->addWidget(decimals, 1, 0);
    columns->addWidget(rights, 0, 1, 2, 1);
    columns->addWidget(working, 0, 2, 2, 1);
    // Equal stretch gives the three columns equal shares of the width that is left over.
    for (int column = 0; column < 3; ++column) columns->setColumnStretch(column, 1);
    // Added last, after all the rows, so that the spare height of a card gathers below them
    // instead of between them.
    for (Card* made : {basics, decimals, rights, working}) made->body().addStretch();
    return page;
}

// Two cards: what a label prints and through which service on the left, the printer's name and the
// names of the custom formats on the right.
QWidget* setmark::makeBarcodePage() {
    auto* printing = new Card(*this);
    barcodeContent_ = options(u"barcodeContent", {u"商品代號", u"條碼編號", u"國際條碼"});
    // The third argument only arranges the options in columns. The stored digit follows the order
    // of the list: the first is 0, the last of the five 4.
    printerKind_ = options(u"printerKind", {u"條碼字型", u"TSC(TTP)", u"Brother QL500", u"自訂", u"Wincode(C342)"}, 3);
    addItem(*this, *printing, u"[01]條碼列印採", barcodeContent_);
    addItem(*this, *printing, u"[02]服務程式採", printerKind_);
    auto* kinds = new QVBoxLayout;
    kinds->setSpacing(2);
    for (const char16_t* line :
         {u"TSC(TTP)：(格式提供32x25mm,40x30mm,50x40mm,32x25mm中一刀,自訂1,自訂2,自訂3,自訂4,自訂5)",
          u"Brother QL500：(格式提供29x25mm)", u"Wincode(C342)：(格式提供40x30mm,50x40mm)",
          u"(服務程式因原廠提版本(型號)不同,產生不同列印結果,非本公司軟體問題,須洽原廠)"})
        kinds->addWidget(hint(*this, line));
    printing->body().addLayout(kinds);
    printing->body().addSpacing(gap);

    barcodeLength_ = textBox(u"barcodeLength", 2);
    productNameLength_ = textBox(u"productNameLength", 2);
    priceLength_ = textBox(u"priceLength", 2);
    auto* lengths = new QGridLayout;
    lengths->setHorizontalSpacing(margin);
    lengths->addWidget(new slabel(*this, {}, u"欄位", Role::heading), 0, 0);
    lengths->addWidget(new slabel(*this, {}, u"長度", Role::heading), 0, 1);
    const std::tuple<Text, TextBox*, Text> rows[] = {
        {u"條碼編號", barcodeLength_, u"最長可設25個字元,至少5個字元"},
        {u"商品名稱", productNameLength_, u"最長可設40個字元,至少10個字元"},
        {u"單　　價", priceLength_, u"最長可設14個字元(包含小數位數，小數位數參考單價小數)"},
    };
    // Row 0 holds the headings, so counting starts at 1. The label, the box and the hint share a
    // row, and only the last of the three calls moves on to the next.
    for (int row = 1; const auto& [label, box, explanation] : rows) {
        lengths->addWidget(caption(*this, label), row, 0);
        lengths->addWidget(box, row, 1);
        lengths->addWidget(hint(*this, explanation), row++, 2);
    }
    lengths->setColumnStretch(2, 1);
    addItem(*this, *printing, u"[03]條碼內容輸出長度設定", lengths);
    printing->body().addStretch();

    auto* printer = new Card(*this);
    labelPrinterName_ = textBox(u"labelPrinterName", 50);
    addItem(*this, *printer, u"[04]條碼列印機安裝名稱", labelPrinterName_);
    printer->body().addWidget(hint(*this, u"(適用:Godex/Tsc)"));
    printer->body().addSpacing(gap);
    pdfInDesktopProgram_ = options(u"pdfInDesktopProgram", {u"本系統預覽", u"本機 PDF 程式"});
    addItem(*this, *printer, u"[05]無印表機時的標籤與報表", pdfInDesktopProgram_);
    printer->body().addSpacing(gap);
    auto* grid = new FieldGrid(printer->body());
    printer->body().addStretch();
    // `name` is a reference, so each new box lands in the array itself. The control name uses i +
    // 1 and the caption ++i, which give the same number: in the first round i is 0 and both say 1.
    // Swapping the two statements would put the control names one ahead.
    for (int i = 0; TextBox * &name : customFormatNames_) {
        name = textBox(u"customFormatName%1"_s.arg(i + 1), 20);
        grid->add(caption(*this, u"自訂%1格式名稱"_s.arg(++i)), name);
    }
    return sideBySide(*this, printing, printer);
}

// The electronic scale's connection, model, unit and reading come first, then the table of the
// parts that make up a variable barcode, each with a length and a check box.
QWidget* setmark::makeVariableBarcodePage() {
    FieldGrid* grid = nullptr;
    Card* variable = card(*this, {}, grid);
    scaleConnected_ = options(u"scaleConnected", noOrYes);
    QStringList ports;
    // The combo works with the port's number as text, not with its position in the list, so
    // entered() turns the text back into a number and needs no shift by one.
    for (int port = 1; port <= portCount; ++port) ports << QString::number(port);
    scalePort_ = new combo(*this, u"scalePort", ports);
    scaleModel_ = options(u"scaleModel", {u"AE3-30", u"APP-II"});
    // The order has to follow the constants of `scale`, because followModel() finds an option as
    // unit + 1 and unitForModel() compares the stored positions with them.
    scaleUnit_ = options(u"scaleUnit", {u"公斤", u"台斤", u"克", u"100克", u"磅(lb)", u"盎司(oz)"});
    scaleRetries_ = textBox(u"scaleRetries", 2);
    scaleWaitSeconds_ = textBox(u"scaleWaitSeconds", 2);
    weightGoesToRemark_ = options(u"weightGoesToRemark", {u"依重量", u"預設數量為1(重量紀錄在備註)"});
    variableLabelWithIngredients_ = options(u"variableLabelWithIngredients", {u"標準", u"含成分內容"});

    grid->add(caption(*this, u"[01]連接電子秤"), scaleConnected_);
    grid->add(caption(*this, u"[02]電子秤連接埠"),
              rowOf({caption(*this, u"COM"), scalePort_, caption(*this, u",電子秤機型"), scaleModel_, nullptr}));
    grid->add(caption(*this, u"[03]電子秤設定單位"), scaleUnit_);
    grid->add(caption(*this, u"[04]電子秤讀取不到資料時,重試次數"),
              rowOf({scaleRetries_, hint(*this, u"(最長2碼)"), caption(*this, u",讀取秤重秒數"), scaleWaitSeconds_,
                     nullptr}));
    grid->add(caption(*this, u"[05]秤重數量處理模式"), weightGoesToRemark_);

    auto* parts = new QGridLayout;
    parts->setHorizontalSpacing(margin);
    parts->addWidget(new slabel(*this, {}, u"長度", Role::heading), 0, 1);
    parts->addWidget(new slabel(*this, {}, u"選擇", Role::heading), 0, 2);
    const Text partNames[] = {u"*條碼編號", u"數　　量", u"單　　價", u"備　　註"};
    const QStringView names[] = {u"code", u"quantity", u"price", u"remark"};
    // The index ties everything together: the captions, the control names, `barcodeParts` and the
    // arrays of marks through which the parts are read and saved all run code, quantity, price,
    // remark. A change of order in one place alone would store a length under another part. The
    // first round makes "codePartLength" and "codePartChosen".
    for (size_t i = 0; i < partLengths_.size(); ++i) {
        partLengths_[i] = textBox(names[i].toString() + u"PartLength"_s, 3);
        partLengths_[i]->offersKeyboard = false;
        partChoices_[i] = new chkbox(*this, names[i].toString() + u"PartChosen"_s, {});
        // Row 0 holds the headings, so part 0 stands in row 1 and part 3 in row 4.
        const int row = static_cast<int>(i) + 1;
        parts->addWidget(caption(*this, partNames[i]), row, 0);
        parts->addWidget(partLengths_[i], row, 1);
        parts->addWidget(partChoices_[i], row, 2, Qt::AlignCenter);
    }
    parts->setColumnStretch(3, 1);
    slabel* partsCaption = caption(*this, u"[06]變動條碼格式");
    partsCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // level with the table's heads, not its middle
    grid->add(partsCaption, parts);
    grid->add(caption(*this, u"[07]變動條碼格式"), variableLabelWithIngredients_);
    return variable;
}

QWidget* setmark::makeShippingMarkPage() {
    FieldGrid* grid = nullptr;
    Card* shipping = card(*this, {}, grid);
    // One pair for each entry of `shippingMarkFields_`: the caption, and the hint that says what
    // is printed when the field is left empty. The loop below indexes this array by the other's
    // size, so the two must grow together.
    const std::pair<Text, Text> fields[] = {
        {u"嘜頭標籤自訂欄位(1)", u"(未輸入預設採購單號，條碼呈現)"},
        {u"自訂欄位(2)", u"(未輸入預設數量)"},
        {u"自訂欄位(3)", u"(未輸入預設備註)"},
        {u"自訂欄位(4)", u"(未輸入預設日期)"},
    };
    for (size_t i = 0; i < shippingMarkFields_.size(); ++i) {
        shippingMarkFields_[i] = textBox(u"shippingMarkField%1"_s.arg(i + 1), 40);
        // Box and hint share a small column, so that the grid sees one item and the hint stays
        // right under its box.
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(shippingMarkFields_[i]);
        column->addWidget(hint(*this, fields[i].second));
        grid->add(caption(*this, fields[i].first), column);
    }
    return shipping;
}

// ---- Values

void setmark::showSettings(const GeneralSettings& settings) {
    // Stored options count from 0 and the groups from 1, so a stored 2 selects the third option.
    // entered() takes the one off again.
    const auto option = [](opkey* group, int stored) { group->setValue(stored + 1); };
    option(dateFormat_, settings.dateFormat);
    temporaryFolder_->setValue(settings.temporaryFolder);
    quantityDecimals_->setValue(settings.quantityDecimals);
    priceDecimals_->setValue(settings.priceDecimals);
    amountDecimals_->setValue(settings.amountDecimals);
    option(login_, settings.login);
    // Only the accounts are shown. readGeneralSettings() leaves the passwords out, and the form
    // has no text to show for them.
    administratorAccount_->setValue(settings.administratorAccount);
    userAccount_->setValue(settings.userAccount);
    option(changeLog_, settings.changeLog);
    backupDrive_->setValue(settings.backupDrive);
    backupFolder_->setValue(settings.backupFolder);
    option(askBackupOnExit_, settings.askBackupOnExit);
    option(layout_, settings.layout);

    option(barcodeContent_, settings.barcodeContent);
    option(printerKind_, settings.printerKind);
    barcodeLength_->setValue(settings.barcodeLength);
    productNameLength_->setValue(settings.productNameLength);
    priceLength_->setValue(settings.priceLength);
    labelPrinterName_->setValue(settings.labelPrinterName);
    option(pdfInDesktopProgram_, settings.pdfInDesktopProgram);
    for (size_t i = 0; i < customFormatNames_.size(); ++i)
        customFormatNames_[i]->setValue(settings.customFormatNames[i]);

    option(scaleConnected_, settings.scaleConnected);
    // Port 0 means that none is set and shows as an empty box. entered() reads the empty text back
    // as 0, so an unset port comes through a save unchanged.
    scalePort_->setValue(settings.scalePort > 0 ? QString::number(settings.scalePort) : QString());
    option(scaleModel_, settings.scaleModel);
    option(scaleUnit_, settings.scaleUnit);
    scaleRetries_->setValue(settings.scaleRetries);
    scaleWaitSeconds_->setValue(settings.scaleWaitSeconds);
    option(weightGoesToRemark_, settings.weightGoesToRemark);
    for (size_t i = 0; i < partLengths_.size(); ++i) {
        partLengths_[i]->setValue(settings.barcodeParts[i].length);
        partChoices_[i]->setValue(settings.barcodeParts[i].chosen);
    }
    option(variableLabelWithIngredients_, settings.variableLabelWithIngredients);
    for (size_t i = 0; i < shippingMarkFields_.size(); ++i)
        shippingMarkFields_[i]->setValue(settings.shippingMarkFields[i]);
}

// Collects the form into one value without checking or trimming it; that is left to
// saveGeneralSettings(). The named fields must stay in the order in which GeneralSettings declares
// them, or it does not compile. The arrays are filled afterwards, one element at a time.
GeneralSettings setmark::entered() const {
    // Undoes the shift of showSettings(): the first option, 1, is stored as 0. A group whose value
    // is 0 gives -1, which setOption() stores as 0.
    const auto option = [](const opkey* group) { return group->value().integer() - 1; };
    const auto text = [](const TextBox* box) { return box->value().text(); };
    GeneralSettings settings{
        .dateFormat = option(dateFormat_),
        .temporaryFolder = text(temporaryFolder_),
        .quantityDecimals = quantityDecimals_->value().integer(),
        .priceDecimals = priceDecimals_->value().integer(),
        .amountDecimals = amountDecimals_->value().integer(),
        .login = option(login_),
        .administratorAccount = text(administratorAccount_),
        .userAccount = text(userAccount_),
        .administratorPassword = text(administratorPassword_),
        .userPassword = text(userPassword_),
        .changeLog = option(changeLog_),
        .backupDrive = text(backupDrive_),
        .backupFolder = text(backupFolder_),
        .askBackupOnExit = option(askBackupOnExit_),
        .layout = option(layout_),

        .barcodeContent = option(barcodeContent_),
        .printerKind = option(printerKind_),
        .barcodeLength = text(barcodeLength_),
        .productNameLength = text(productNameLength_),
        .priceLength = text(priceLength_),
        .labelPrinterName = text(labelPrinterName_),
        .pdfInDesktopProgram = option(pdfInDesktopProgram_),

        .scaleConnected = option(scaleConnected_),
        .scalePort = scalePort_->value().text().toInt(),
        .scaleModel = option(scaleModel_),
        .scaleUnit = option(scaleUnit_),
        .scaleRetries = text(scaleRetries_),
        .scaleWaitSeconds = text(scaleWaitSeconds_),
        .weightGoesToRemark = option(weightGoesToRemark_),
        .variableLabelWithIngredients = option(variableLabelWithIngredients_),
    };
    for (size_t i = 0; i < customFormatNames_.size(); ++i) settings.customFormatNames[i] = text(customFormatNames_[i]);
    for (size_t i = 0; i < partLengths_.size(); ++i)
        settings.barcodeParts[i] = {text(partLengths_[i]), partChoices_[i]->value().logical()};
    for (size_t i = 0; i < shippingMarkFields_.size(); ++i)
        settings.shippingMarkFields[i] = text(shippingMarkFields_[i]);
    return settings;
}

// ---- Opening and saving

void setmark::initForm() {
    // The base class goes first; then the units are matched to the stored model, as the handler
    // set in the constructor only answers later changes.
    stdforms::initForm();
    followModel();
}

// The arguments stay unread, so what an opener passes has no effect here.
void setmark::init(const Values&) {
    puserright = u"1111111111"_s;
}

// Enables the pound and ounce options only for a model that offers them. It does not touch the
// chosen unit; the handler in the constructor moves that first. The constants count from 0 and
// option() from 1, hence the unit + 1.
void setmark::followModel() {
    const bool offered = offersPoundsAndOunces(scaleModel_->value().integer() - 1);
    for (int unit : {scale::pound, scale::ounce}) scaleUnit_->option(unit + 1)->setEnabled(offered);
}

// The settings are stored before the message asks for the restart, and the form is released last,
// since both earlier steps still use its context. If saving throws, neither the message nor the
// release is reached and the form stays open with what was typed.
void setmark::save() {
    saveGeneralSettings(context(), entered());
    msgbox(context(), restart);
    release();
}

}  // namespace qm
