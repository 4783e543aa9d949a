#include "shell/menu_entries.h"

namespace qm::menu {
namespace {

using Kind = MenuEntry::Kind;

constexpr QColor blue{37, 99, 214};
constexpr QColor orange{222, 110, 20};
constexpr QColor green{24, 146, 84};
constexpr QColor violet{112, 72, 204};
constexpr QColor rose{204, 56, 116};
constexpr QColor teal{14, 132, 148};
constexpr QColor slate{78, 96, 126};

const MenuEntry barcodeLabels{
    u"plabelg2", u"upc-scan", {u"商品條碼", u"Barcode"}, {u"品名、售價與條碼", u"Name, price and barcode"}, blue};
const MenuEntry weighedLabels{
    u"plabelg3", u"speedometer2", {u"變動條碼", u"Weighed"}, {u"秤重計價標籤", u"Priced by weight"}, orange};
const MenuEntry ingredientLabels{
    u"plabelg4", u"card-list", {u"成分標籤", u"Ingredients"}, {u"成分與營養標示", u"With nutrition facts"}, green};
const MenuEntry shippingLabels{
    u"plabelgsm", u"truck", {u"嘜頭標籤", u"Shipping"}, {u"出貨外箱標示", u"Marks for cartons"}, violet};
const MenuEntry customLabels{
    u"plabelguf", u"tags", {u"自訂標籤", u"Custom"}, {u"自己設計的格式", u"Your own formats"}, rose};

const MenuEntry products{u"goods", u"box-seam", {u"商品資料", u"Products"}, {u"新增與修改", u"Add and edit"}, teal};
const MenuEntry phrases{
    u"phrase", u"chat-square-text", {u"片語資料", u"Phrases"}, {u"常用的詞句", u"Words you reuse"}, teal};
const MenuEntry productImport{
    u"goodsin", u"box-arrow-in-down", {u"商品匯入", u"Import"}, {u"讀入文字檔", u"From a text file"}, teal};

const MenuEntry maintenance{u"autondx", u"tools", {u"資料維護", u"Upkeep"}, {u"重整與更新", u"Pack and index"}, slate};
const MenuEntry settings{
    u"setmark", u"gear", {u"參數設定", u"Settings"}, {u"條碼機與電子秤", u"Printer and scale"}, slate};
const MenuEntry advancedSettings{u"advmark", u"sliders", {u"進階設定", u"Advanced"}};
const MenuEntry companyTitle{u"settitle", u"shop", {u"公司抬頭", u"Company"}};
const MenuEntry manual{u"ebook", u"book",     {u"教學手冊", u"Manual"}, {u"操作說明", u"How to use it"},
                       slate,    Kind::manual};
const MenuEntry exit{{}, u"power", {u"離開系統", u"Exit"}, {u"結束作業", u"End the work"}, Colours::danger, Kind::exit};

}  // namespace

const TileGroup labelTiles{{u"標籤列印", u"Print labels"},
                           {{u"f03", barcodeLabels},
                            {u"f04", weighedLabels},
                            {u"f05", ingredientLabels},
                            {u"f06", shippingLabels},
                            {u"f07", customLabels}}};
const TileGroup productTiles{{u"基本資料", u"Your data"},
                             {{u"f01", products}, {u"f02", phrases}, {u"f08", productImport}}};
const TileGroup systemTiles{{u"系統管理", u"System"},
                            {{u"f09", maintenance}, {u"f10", settings}, {u"f11", manual}, {u"f12", exit}}};

const std::vector<MenuButton> leftOfStrip{{u"tb01", products},       {u"tb03", barcodeLabels},
                                          {u"tb04", weighedLabels},  {u"tb05", ingredientLabels},
                                          {u"tb09", shippingLabels}, {u"tb08", customLabels}};
const std::vector<MenuButton> rightOfStrip{{u"tb06", advancedSettings}, {u"tb07", exit}};

const MenuButton companyTitleButton{u"key", companyTitle};

}  // namespace qm::menu
