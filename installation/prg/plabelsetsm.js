// 嘜頭標籤 Brother QL500 50x40mm。Shipping mark.
const { printRange } = include("label_job");
const { barcode } = include("label_parts");

// The captions of the four free fields, from the settings.
const defaults = ["採購單號", "數量", "備註", "日期"];
const captions = defaults.map((caption, i) => get2mark(178 + 40 * i, 40).trim().replace(/^00.*/, "") || caption);

const editor = {
    form: "plabbrogsm",
    fields: "ctmname C(60), supply C(60), udfld1 C(40), udfld2 C(40), udfld3 C(60), udfld4 C(40)",
    starts: { supply: _xTitle.trim(), udfld4: captions[3] === defaults[3] ? datetext(_xToday) : "" },
};

printRange({ width: 50, height: 40 }, product => {
    const row = product.row;
    const rows = [
        ["客戶名稱", row.ctmname],
        ["供應商", row.supply],
        ["貨品", `${product.code} ${product.name}`],
        [captions[0], row.udfld1],
        [captions[1], row.udfld2],
        [captions[2], row.udfld3],
        [captions[3], row.udfld4],
    ];
    rows.forEach(function (cells, i) {
        const top = 1.2 + 4.1 * i;
        if (i > 0) drawline(1.5, top, 48.5, top, { thickness: 0.15 });
        drawtext(cells[0], [2.2, top, 10.8, 4.1], { size: 7, wrap: true, cut: true, align: "middle" });
        drawtext(cells[1], [14.3, top, 33.6, 4.1], { size: 8, bold: true, wrap: true, align: "middle" });
    });
    drawbox([1.5, 1.2, 47, 28.7]);
    drawline(13.5, 1.2, 13.5, 29.9, { thickness: 0.15 });

    // The order number is the barcode; without one, the product's own.
    const order = captions[0] === defaults[0] ? row.udfld1.trim() : "";
    barcode(order ? { data: order, type: "code128" } : product.barcode, [0, 30.7, 50, 8.5]);
}, editor);
