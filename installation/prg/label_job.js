// 標籤程式共用: 列印清單、商品資料與檢查。
// Shared by the label programs: the print list, a product's texts, and the checks before printing.

const goods = use("goods");
goods.order = "goodn";

/// The text for the user's language.
const say = (chinese, english) => (getNmark("0", 97, 1) === "!" ? english : chinese);

/// Stops the job because of the product that is being printed.
function fail(chinese, english) {
    throw new Error(say(chinese, english));
}

/// Runs `work`; when it fails, the job ends with a message that names the product.
function forProduct(code, name, work) {
    try {
        work();
    } catch (error) {
        if (error.name !== "Error") throw error; // a slip in the program: its file and line are told
        refuse(`${say("商品", "Product")} ${`${code} ${name}`.trim()}: ${error.message}`);
    }
}

/// A format is { width, height } in mm, with `sideways: true` when its height lies across the roll.
function openPrinter(format) {
    useprinter(Object.assign({ sideways: Boolean(format.sideways) }, include("label_printer")));
}

/// Gives the function that prints one label: drawn by `draw`, or through the layout { layout: name }.
function printerOf(format, draw) {
    return function (product, copies) {
        if (!(copies >= 1) || copies % 1 !== 0) fail("列印數量必須是大於 0 的整數", "The number of copies must be a whole number above 0");
        if (format.layout) return printlayout(format.layout, copies, draw(product));
        newlabel(format.width, format.height);
        draw(product);
        printpage(copies);
    };
}

const number = (value, decimals) => getcomma(value, 20, Number(decimals)).trim();

/// Whether `digits` is a whole EAN-13 number. One that begins with 0 is left out: a scanner would drop that digit.
function isEan13(digits) {
    const sum = digits.split("").reduce((total, digit, i) => total + digit * (i % 2 ? 3 : 1), 0);
    return /^[1-9]\d{12}$/.test(digits) && sum % 10 === 0;
}

/// The product of the print list's current row, on which `goods` stands as well.
class Product {
    constructor(row) {
        this.row = row;
        this.code = row.goodno;
    }

    /// A field of the print list as the user left it, or else of the product master.
    field(name) {
        return name in this.row ? this.row[name] : goods.get(name);
    }

    get name() {
        return nGnamelen > 0 ? cuttext(this.row.goodname, nGnamelen) : this.row.goodname;
    }

    get price() {
        const text = number(this.row.listprice, cPridec);
        if (!(this.row.listprice > 0)) fail("標準售價必須大於 0", "The price must be above 0");
        if (nListplen > 0 && text.replace(/,/g, "").length > nListplen)
            fail(`售價 ${text} 超過設定的長度 ${nListplen}`, `The price ${text} is longer than the set length of ${nListplen}`);
        return "$" + text;
    }

    /// { data, type }, from the field that the settings name.
    get barcode() {
        const data = this.row[["goodno", "gbarcode", "eancode"][nBartype]].trim();
        if (nBarcodelen > 0 && data.length > nBarcodelen)
            fail(`條碼 ${data} 超過設定的長度 ${nBarcodelen}`, `The barcode ${data} is longer than the set length of ${nBarcodelen}`);
        return { data, type: nBartype === 2 || isEan13(data) ? "ean13" : "code128" };
    }

    /// The user fields that have a content, as "name:content", with their label variables filled in.
    get userFields() {
        const lines = [];
        for (let n = 1; n <= 15; ++n) {
            const name = goods.get("udnname" + n).trim();
            const template = goods.get("udcname" + n);
            const content = template && readvar(template, this.code);
            const isCaption = /[:：]$/.test(name);
            if (content) lines.push(name === "" || isCaption ? name + content : `${name}:${content}`);
            else if (/^".*"$/.test(name)) lines.push(name.slice(1, -1)); // a sentence in quotes stands alone
        }
        return lines;
    }

    /// Ingredients, remark and dates, one a line.
    get ingredients() {
        const days = goods.get("effdays");
        const lines = [
            ["成分:", goods.get("rem")],
            ["規格:", goods.get("spec")],
            ["", goods.get("remark")],
            ["有效日期:", days > 0 ? readvar("#GED", this.code) : ""],
        ];
        return lines.filter(line => line[1]).map(line => line.join(""));
    }

    /// The nutrition facts: `lines` holds [name, first value, second value].
    get nutrition() {
        const lines = [];
        for (let n = 1; n <= 10; ++n) {
            const line = ["ftnote" + n, "ftnqty" + n, "ftnqty" + (20 + n)].map(field => goods.get(field).trim());
            if (/^(飽和脂肪|反式脂肪|糖|膳食纖維)$/.test(line[0])) line[0] = "　" + line[0];
            if (line[0]) lines.push(line);
        }
        const heads = [goods.get("ftunit1"), goods.get("ftunit2")];
        const unit = /毫升|ml/i.test(heads.join()) ? "毫升" : "公克";
        const serving = goods.get("ftqty2") > 0 ? `每一份量${goods.get("ftqty2")}${unit}` : "";
        const servings = goods.get("ftqty") > 0 ? `本包裝含${goods.get("ftqty")}份` : "";
        return { serving, servings, heads, lines };
    }
}

const listed = ["goodno", "goodname", "gbarcode", "eancode", "listprice"];
const listFields = "nw N(14,2), goodno C(20), goodname C(98), gbarcode C(25), eancode C(13), listprice N(14,4)";

function masterRow() {
    const row = {};
    for (const field of listed) row[field] = goods.get(field);
    return row;
}

/// Fills the print list with the dialog's range; false when it holds no product.
function fill(list, starts) {
    const last = cEgoodno;
    const extra = Object.assign({ nw: nPcount }, starts);
    let found = false;
    for (goods.seekFrom(cBgoodno); !goods.eof && !textafter(goods.get("goodno"), last); goods.skip()) {
        list.append(Object.assign(masterRow(), extra));
        found = true;
    }
    return found;
}

/// Prints the list's rows, but for those with 0 copies; false when all have 0.
function printRows(list, printOne) {
    let printed = false;
    for (list.top(); !list.eof; list.skip()) {
        const row = list.row();
        if (row.nw === 0) continue;
        // In a row that the user added, the code is enough.
        if (goods.seek(row.goodno) && row.goodname === "")
            for (const field of listed) row[field] = row[field] || goods.get(field);
        forProduct(row.goodno, row.goodname, () => printOne(new Product(row), row.nw));
        printed = true;
    }
    return printed;
}

/// Shows the dialog's range in a print-list editor and, unless the user cancels, calls `draw(product)` for each row.
/// `editor` is { form, fields, starts } for a list with further fields and their first values.
function printRange(format, draw, editor = { form: "plabbrog2" }) {
    const range = `${cBgoodno.trim()} ~ ${cEgoodno.trim()}`;
    openPrinter(format);
    const list = createcursor("printlist", editor.fields ? `${listFields}, ${editor.fields}` : listFields);
    if (!fill(list, editor.starts)) refuse(`貨品代號 ${range} 之間沒有商品`, `There is no product in the range ${range}`);
    list.top();
    cOkmark = "1";
    openform(editor.form);
    if (cOkmark !== "2" && !printRows(list, printerOf(format, draw)))
        refuse(`商品 ${range}: 列印數量都是 0, 沒有可列印的標籤`, `Products ${range}: the number of copies is 0`);
    list.close();
}

/// The entry of `formats` that the dialog's format list names; the first when none was chosen.
function chosenFormat(formats) {
    const name = lcForm.trim() || Object.keys(formats)[0];
    if (!formats.hasOwnProperty(name)) refuse(`${cAdjPrg1} 中沒有「${name}」這個格式`, `${cAdjPrg1} has no format "${name}"`);
    return formats[name];
}

return { printRange, chosenFormat, openPrinter, printerOf, forProduct, fail, number, goods };
