/*
 * Supplies fixed sets of field names for common labels, built from shared lists in which a bar
 * separates the names.
 */
#include "products/field_templates.h"

#include "platform/values/text.h"

namespace qm {
namespace {

QStringList names(const QString& list) {
    // Empty parts are kept, since a name's position decides its pair.
    return list.split(u'|');
}

}  // namespace

const std::vector<FieldTemplate>& fieldTemplates() {
    static const QString food = u"成分:|原產地:|重量:|有效日期:||製造商:|電話:|地址:"_s;
    static const QString wine = u"原料及配料:|葡萄品種:|產品類型:|葡萄採摘年分:|生產日期:"_s;
    static const QString importedWine = wine + u"|原產國:|產區:|儲存方式:|生產商:|進口商:|地址:|電話:"_s;
    // An added piece must begin with a bar, and extra bars skip pairs: the first template has 8
    // names from `food`, leaves 9 to 11 empty and puts the importer at 12.
    static const std::vector<FieldTemplate> templates{
        {u"成分"_s, u"飲料1"_s, names(food + u"||||進口商:|地址:"_s)},
        {u"成分"_s, u"飲料2"_s, names(food)},
        {u"成分"_s, u"食品1"_s, names(food + u"|\"開封後請盡速食用完畢.\"|內裝:|內裝:|外裝:"_s)},
        {u"成分"_s, u"食品2"_s, names(food)},
        {u"自訂"_s, u"產品售價"_s, names(wine)},
        {u"自訂"_s, u"酒類成分1"_s, names(importedWine + u"|淨含量:|酒精度:"_s)},
        {u"自訂"_s, u"酒類成分2"_s, names(wine + u"|原產國:|產區:"_s)},
        {u"自訂"_s, u"酒類成分3"_s, names(importedWine)},
        {u"自訂"_s, u"產品成分"_s,
         names(u"特性:|使用方法:|注意事項:|製造日期:|產地:|製造商:|地址/電話:|進口商:|地址:|電話:|材質:|使用年限:"_s)},
    };
    return templates;
}

}  // namespace qm
