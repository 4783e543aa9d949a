#pragma once

// The tables of the ordering side. Their names on the server follow no rule, so each is spelled out.

#include <QStringView>

namespace qm::ordering {

struct Table {
    QStringView local;
    QStringView server;  ///< empty for a table that is read locally also in server mode
};

namespace tables {

// Goods and customers. This `goods` is the ordering side's, with other fields than the label system's.
inline constexpr Table goods{u"goods", u"st_goods"};
inline constexpr Table quantityBreaks{u"goods", u"st_goods2"};
inline constexpr Table stoppedGoods{u"endsales", u"st_endsales"};
inline constexpr Table customers{u"ctm", u"st_ctm"};
inline constexpr Table customerPrices{u"cgitem", u"st_cgitem"};
inline constexpr Table savedLines{u"opitem", u"st_opitem"};
inline constexpr Table assemblies{u"bom", u"st_bom"};
inline constexpr Table components{u"bitem", u"st_bitem"};
inline constexpr Table processBills{u"prbitem"};
inline constexpr Table processSteps{u"makei"};

// The tiles' promotions, keyed by goods code
inline constexpr Table goodsPromotions{u"promotion1", u"st_promotion1"};
inline constexpr Table goodsAddOns{u"promotion2", u"st_promotion2"};

// The restaurant's promotions, keyed by menu row
inline constexpr Table menuPromotions{u"promotion1", u"ts_promotion1"};
inline constexpr Table menuGifts{u"promotion2", u"ts_promotion2"};
inline constexpr Table timedSales{u"promotion3", u"ts_promotion3"};
inline constexpr Table amountPromotions{u"promotion4", u"ts_promotion4"};
inline constexpr Table combinations{u"promotion5", u"ts_promotion5"};
inline constexpr Table holidays{u"holitem", u"sa_holitem"};

// The restaurant's menus
inline constexpr Table menus{u"tsmenu", u"ts_tsmenu"};
inline constexpr Table menuKinds{u"tsmmk", u"ts_tsmmk"};
inline constexpr Table menuGoods{u"tsmmg", u"ts_tsmmg"};
inline constexpr Table sizes{u"tsmmgs", u"ts_tsmmgs"};
inline constexpr Table goodsFlavourGroups{u"tsmmgt", u"ts_tsmmgt"};
inline constexpr Table kindFlavourGroups{u"tsmmkt", u"ts_tsmmkt"};
inline constexpr Table flavourGroups{u"tstst", u"ts_tstst"};
inline constexpr Table flavourItems{u"tststm", u"ts_tststm"};
inline constexpr Table goodsSetMealGroups{u"tsmmgp", u"ts_tsmmgp"};
inline constexpr Table setMealGroups{u"tststg", u"ts_tststg"};
inline constexpr Table setMealItems{u"tststgi", u"ts_tststgi"};
inline constexpr Table tastes{u"taste", u"ts_taste"};

// The quick series
inline constexpr Table quickItems{u"tsmenui", u"ts_tsmenui"};
inline constexpr Table quickComponents = setMealGroups;  ///< the same names, another layout
inline constexpr Table flavourSets{u"tsfset"};
inline constexpr Table quickPromotions{u"promo"};

// The floor plan: one row a table, or one row an area
inline constexpr Table diningTables{u"tstable", u"st_tstable"};
inline constexpr Table areaRows{u"tstable", u"ts_tstable"};
inline constexpr Table areas{u"tsarea", u"st_tsarea"};
inline constexpr Table openOrders{u"toutp", u"st_toutp"};
inline constexpr Table users{u"psusermark", u"ts_usermark"};

}  // namespace tables
}  // namespace qm::ordering
