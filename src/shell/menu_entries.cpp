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

const MenuEntry barcodeLabels{u"plabelg2", u"upc-scan", u"商品條碼", u"品名、售價與條碼", blue};
const MenuEntry weighedLabels{u"plabelg3", u"speedometer2", u"變動條碼", u"秤重計價標籤", orange};
const MenuEntry ingredientLabels{u"plabelg4", u"card-list", u"成分標籤", u"成分與營養標示", green};
const MenuEntry shippingLabels{u"plabelgsm", u"truck", u"嘜頭標籤", u"出貨外箱標示", violet};
const MenuEntry customLabels{u"plabelguf", u"tags", u"自訂標籤", u"自己設計的格式", rose};

const MenuEntry products{u"goods", u"box-seam", u"商品資料", u"新增與修改", teal};
const MenuEntry phrases{u"phrase", u"chat-square-text", u"片語資料", u"常用的詞句", teal};
const MenuEntry productImport{u"goodsin", u"box-arrow-in-down", u"商品匯入", u"讀入文字檔", teal};

const MenuEntry maintenance{u"autondx", u"tools", u"資料維護", u"重整與更新", slate};
const MenuEntry settings{u"setmark", u"gear", u"參數設定", u"條碼機與電子秤", slate};
const MenuEntry advancedSettings{u"advmark", u"sliders", u"進階設定"};
const MenuEntry companyTitle{u"settitle", u"shop", u"公司抬頭"};
const MenuEntry manual{u"ebook", u"book", u"教學手冊", u"操作說明", slate, Kind::manual};
const MenuEntry exit{{}, u"power", u"離開系統", u"結束作業", Colours::danger, Kind::exit};

}  // namespace

const TileGroup labelTiles{u"標籤列印",
                           {{u"f03", barcodeLabels},
                            {u"f04", weighedLabels},
                            {u"f05", ingredientLabels},
                            {u"f06", shippingLabels},
                            {u"f07", customLabels}}};
const TileGroup productTiles{u"基本資料", {{u"f01", products}, {u"f02", phrases}, {u"f08", productImport}}};
const TileGroup systemTiles{u"系統管理", {{u"f09", maintenance}, {u"f10", settings}, {u"f11", manual}, {u"f12", exit}}};

const std::vector<MenuButton> leftOfStrip{{u"tb01", products},       {u"tb03", barcodeLabels},
                                          {u"tb04", weighedLabels},  {u"tb05", ingredientLabels},
                                          {u"tb09", shippingLabels}, {u"tb08", customLabels}};
const std::vector<MenuButton> rightOfStrip{{u"tb06", advancedSettings}, {u"tb07", exit}};

const MenuButton companyTitleButton{u"key", companyTitle};

}  // namespace qm::menu
