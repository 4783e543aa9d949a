// 標籤程式共用: 變動條碼。Shared by the label programs for weighed goods.
//
// The variable barcode is the chosen parts in a row, each filled with zeros on the left to its length:
//   code      the product's code, barcode number or EAN-13 number, as the settings say
//   quantity  the weight, without its decimal point; 1 when the weight goes into the remark
//   price     without its decimal point: the unit price beside a weight, otherwise the amount,
//             so that quantity times price is always what the buyer pays
//   remark    the weight when it goes there, otherwise `cRem`
// Twelve digits make an EAN-13 number, which gets its check digit here.

const { openPrinter, printerOf, forProduct, fail, number, goods } = include("label_job");
const parts = include("label_parts");

/// Whether the settings ask for the ingredients on the label.
const withIngredients = getNmark("0", 192, 1) === "1";

const digits = (value, decimals) => number(value, decimals).replace(/\D/g, "").replace(/^0+/, "");

function part(chosen, text, length, chinese, english) {
    if (chosen !== "1") return "";
    if (text.length > length)
        fail(`${chinese} ${text} 超過變動條碼設定的 ${length} 碼`, `The ${english} ${text} overflows its ${length} places in the barcode`);
    return text.padStart(length, "0");
}

function variableBarcode(amount, type) {
    const code = [cGoodno, cGbarcode, goods.get("eancode")][nBartype].trim();
    const weight = digits(nWeight, cQtydec);
    const weightInRemark = get2mark(160, 1) === "1";
    const byWeight = cQtycho === "1" && !weightInRemark;
    if (cBarcho === "1" && code === "") fail("條碼內容是空的", "The barcode data is empty");
    const data =
        part(cBarcho, code, nBarcodelen, "條碼編號", "code") +
        part(cQtycho, weightInRemark ? digits(1, cQtydec) : weight, nQtylen, "數量", "weight") +
        part(cPricho, digits(byWeight ? nWprice : amount, cPridec), nPricelen, byWeight ? "單價" : "金額", byWeight ? "price" : "amount") +
        part(cRemcho, weightInRemark ? weight : cRem.trim(), nRemlen, "備註", "remark");
    if (data === "") fail("一般參數設定中未選擇變動條碼的內容", "No part of the variable barcode is chosen in the settings");
    return /^[1-9]\d{11}$/.test(data) ? { data, type: "ean13" } : { data, type, denser: "code128" };
}

function weighedProduct(type) {
    if (!goods.seek(cGoodno)) fail("查無此商品", "There is no such product");
    const amount = multiply(nWeight, nWprice, Number(cAmodec));
    if (!(multiply(nWeight, 1, Number(cQtydec)) > 0)) fail("重量必須大於 0", "The weight must be above 0");
    if (!(amount > 0)) fail("金額必須大於 0", "The amount must be above 0");
    if (dPackdate && dValiddate && dValiddate < dPackdate) fail("有效日期早於包裝日期", "The expiry date is before the packing date");
    const unit = cWunit.trim();
    const ingredients = withIngredients ? goods.get("rem") : "";
    return {
        name: cGoodname.trim(),
        ingredients: ingredients && "成分:" + ingredients,
        details: [
            ["重量", number(nWeight, cQtydec) + unit],
            ["單價", "$" + number(nWprice, cPridec) + (unit && "/" + unit)],
            ["包裝", datetext(dPackdate)],
            ["有效", datetext(dValiddate)],
        ],
        amount: "$" + number(amount, cAmodec),
        barcode: variableBarcode(amount, type),
    };
}

/// Prints the dialog's weighed product by `draw(product)`; `type` is the barcode's when it is no EAN-13 number.
function printWeighed(format, type, draw) {
    openPrinter(format);
    forProduct(cGoodno.trim(), cGoodname.trim(), () => printerOf(format, draw)(weighedProduct(type), nPcount));
}

/// Name, ingredients if any, weight, unit price and dates beside the framed amount, and the barcode.
function weighedLabel(product, width, height) {
    const inner = width - 3;
    const scale = height / 30;
    const noted = product.ingredients ? (product.ingredients.length > 40 ? 5.3 : 4.2) * scale : 0;
    const title = (product.ingredients ? 4.2 : 5.2) * scale;
    const top = 1.3 + title + noted;
    const step = (product.ingredients ? 2.3 : 2.8) * scale;
    const size = Math.min(step / 0.41, 8);
    const caption = size * 0.353 * 2.5;
    const details = inner * 0.6;
    parts.heading(product.name, [1.5, 0.8, inner, title], 11 * scale);
    if (noted) drawtext(product.ingredients, [1.5, top - noted - 0.1, inner, noted], { size: 6, wrap: true, align: "middle" });
    product.details.forEach(function (detail, i) {
        drawtext(detail[0], [1.5, top + i * step, caption, step], { size, align: "middle" });
        drawtext(detail[1], [1.5 + caption, top + i * step, details - caption - 0.5, step], { size, align: "middle" });
    });
    const [left, frame] = [1.5 + details, inner - details];
    drawbox([left, top + 0.2, frame, 4 * step - 0.4]);
    drawbox([left, top + 0.2, frame, step + 0.4], { fill: true });
    drawtext("金 額", [left, top + 0.4, frame, step], { size, bold: true, white: true, align: "center middle" });
    drawtext(product.amount, [left + 0.6, top + step + 0.6, frame - 1.2, 3 * step - 0.8], { size: 15 * scale, bold: true, align: "center middle" });
    const foot = top + 4 * step + 0.7;
    parts.barcode(product.barcode, [0, foot, width, height - foot - 0.8]);
}

return { printWeighed, weighedLabel, withIngredients };
