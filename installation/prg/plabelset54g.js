// 成分標籤 TSC 50x40mm: 依 rpt 中的 lplabelg3g 列印。Ingredient label, through the layout lplabelg3g.
const { printRange } = include("label_job");
const { ingredientValues, barcodeValues } = include("label_parts");

printRange({ layout: "lplabelg3g" }, product => Object.assign(ingredientValues(product), barcodeValues(product)));
