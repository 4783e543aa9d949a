/*
 * Supplies valueAs with its wrong-object error and its reading of a Row from pairs.
 */
#include "platform/programs/conversion.h"

#include "platform/values/error.h"

namespace qm {

void throwWrongObject(const Value& value) {
    throw ValueError(Text(u"物件「%1」不存在或種類不符", u"The object \"%1\" is missing or of the wrong kind")
                         .arg(value.toString()));
}

Row rowOfPairs(const Value& pairs) {
    Row row;
    for (const Value& item : pairs.list()) {
        const Values pair = item.list();
        // The check comes before the indexing, so pair[0] and pair[1] exist; an empty list gives
        // an empty Row.
        if (pair.size() != 2) throw ValueError({u"需要 {名稱: 值} 的形式", u"Expected the form {name: value}"});
        row.set(pair[0].text(), pair[1]);
    }
    return row;
}

}  // namespace qm
