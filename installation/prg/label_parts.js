// 標籤程式共用: 標籤上的各個部分。
// Shared by the label programs: the parts that labels are made of. A box is [left, top, width, height] in mm.

const smallest = 5; // points
const smallestLine = 2.04; // mm, for a line of that size

/// A barcode's box includes its quiet zones, so it may span the label's whole width.
function barcode(code, box) {
    drawbarcode(code.data, box, { type: code.type, denser: code.denser });
}

/// The product's name with a rule under it.
function heading(name, box, size = 10) {
    const [left, top, width, height] = box;
    drawtext(name, [left, top, width, height - 0.4], { size, bold: true, wrap: true, align: "middle" });
    drawline(left, top + height, left + width, top + height);
}

/// Texts one under another, or run together when there is no room for that.
function lines(texts, box, size = 7) {
    const stacked = texts.join("\n");
    const fits = textheight(stacked, box[2], { size: smallest, wrap: true }) <= box[3];
    drawtext(fits ? stacked : texts.join("　"), box, { size, wrap: true });
}

/// Name, specification, price and barcode, scaled to the label.
function productLabel(product, width, height) {
    const margin = width < 36 ? 1.5 : 2;
    const inner = width - 2 * margin;
    const scale = Math.min(width / 40, height / 30);
    const priceRow = [margin, height * 0.31, inner, height * 0.21];
    const spec = product.field("spec") || product.field("unit");
    drawtext(product.name, [margin, height * 0.04, inner, height * 0.26], { size: 12 * scale, bold: true, wrap: true, align: "middle" });
    drawline(margin, priceRow[1], width - margin, priceRow[1]);
    drawtext(spec, [margin, priceRow[1] + 0.3, inner * 0.42, priceRow[3]], { size: Math.max(6, 7 * scale), wrap: spec.length > 8, cut: true, align: "middle" });
    drawtext(product.price, [margin + inner * 0.44, priceRow[1] + 0.3, inner * 0.56, priceRow[3]], { size: 15 * scale, bold: true, align: "right middle" });
    barcode(product.barcode, [0, height * 0.55, width, height * 0.41]);
}

/// The least height of the nutrition table in that width; 0 for a product that has none.
function nutritionHeight(facts, width) {
    return facts.lines.length === 0 ? 0 : nutritionRows(facts, width).count * smallestLine + 1.2;
}

function nutritionRows(facts, width) {
    const parts = [facts.serving, facts.servings].filter(part => part);
    const together = textheight(parts.join(" "), width - 1.2, { size: smallest, wrap: true }) <= smallestLine;
    const servings = together && parts.length > 0 ? [parts.join(" ")] : parts;
    return { servings, count: 2 + servings.length + facts.lines.length };
}

/// The ruled table of nutrition facts, filling `box`.
function nutritionTable(facts, box) {
    if (facts.lines.length === 0) return;
    const [left, top, width, height] = box;
    const { servings, count } = nutritionRows(facts, width);
    const step = (height - 1.2) / count;
    const inner = width - 1.2;
    const size = Math.max(smallest, Math.min(7, step / 0.41, inner / 5.3));
    let y = top + 0.25;
    const cell = (text, from, to, style) => drawtext(text, [left + 0.6 + inner * from, y, inner * (to - from), step], Object.assign({ size }, style));
    const row = cells => {
        cell(cells[0], 0, 0.36, { align: "middle" });
        cell(cells[1], 0.34, 0.66, { align: "right middle" });
        cell(cells[2], 0.66, 1, { align: "right middle" });
        y += step;
    };
    const rule = () => {
        drawline(left, y + 0.1, left + width, y + 0.1, { thickness: 0.12 });
        y += 0.25;
    };

    drawbox(box, { thickness: 0.2 });
    cell("營 養 標 示", 0, 1, { bold: true, align: "center middle" });
    y += step;
    rule();
    for (const text of servings) {
        cell(text, 0, 1, { align: "middle" });
        y += step;
    }
    if (servings.length > 0) rule();
    row(["", facts.heads[0], facts.heads[1]]);
    rule();
    facts.lines.forEach(row);
}

/// Name, `texts`, and the nutrition table beside them on a wide label, under them on a tall one.
/// A barcode, when one is given, takes the foot.
function ingredientLabel(product, texts, width, height, code) {
    const margin = width < 30 ? 1.5 : 1.2; // a Brother leaves the edges of its 29 mm tape white
    const inner = width - 2 * margin;
    const top = margin + 4.8;
    const bottom = height - margin - (code ? 7.2 : 0);
    const facts = product.nutrition;
    heading(product.name, [margin, margin - 0.3, inner, 4.5], 9);
    if (code) barcode(code, [0, bottom + 0.6, width, 7]);
    if (facts.lines.length === 0) return lines(texts, [margin, top, inner, bottom - top], 8);
    if (width > height) {
        const table = 28;
        lines(texts, [margin, top, inner - table - 0.8, bottom - top], 5.25);
        nutritionTable(facts, [width - margin - table, top, table, bottom - top]);
    } else {
        const table = nutritionHeight(facts, inner);
        lines(texts, [margin, top, inner, bottom - table - top - 0.3], 6);
        nutritionTable(facts, [margin, bottom - table, inner, table]);
    }
}

/// Name, the user fields, and a barcode at the foot.
function userFieldLabel(product, width, height) {
    heading(product.name, [1.5, 1, width - 3, 5.2], 11);
    lines(product.userFields, [1.5, 6.9, width - 3, height - 16.6], 8);
    barcode(product.barcode, [0, height - 9.2, width, 8.3]);
}

/// What the ingredient layouts print: `lname`, `ltext`, `lfoot` (what moves under a table of up to 8 lines), `lserving`,
/// `lhead1`, `lhead2`, `llines`, and for each nutrition line n `lnote`n, `lfirst`n and `lsecond`n.
/// The product's own fields are there as well, as `goods.rem` and so on.
function ingredientValues(product) {
    const facts = product.nutrition;
    const texts = product.ingredients;
    const foot = facts.lines.length > 0 && facts.lines.length <= 8 ? texts.filter(text => /^(規格|有效日期):.{0,11}$/.test(text)) : [];
    const values = {
        lname: product.name,
        ltext: texts.filter(text => !foot.includes(text)).join("\n"),
        lfoot: foot.join("\n"),
        lserving: `${facts.serving} ${facts.servings}`.trim(),
        lhead1: facts.heads[0],
        lhead2: facts.heads[1],
        llines: facts.lines.length,
    };
    for (let n = 1; n <= 10; ++n)
        ["lnote", "lfirst", "lsecond"].forEach((name, i) => { values[name + n] = (facts.lines[n - 1] || ["", "", ""])[i]; });
    return values;
}

/// What a layout's barcodes print: `lbarcode`, and `lean`, which is true for an EAN-13 number.
function barcodeValues(product) {
    const code = product.barcode;
    return { lbarcode: code.data, lean: code.type === "ean13" };
}

return { barcode, heading, lines, productLabel, nutritionTable, nutritionHeight, ingredientLabel, userFieldLabel, ingredientValues, barcodeValues };
