// 自訂印表機的成分標籤: 依 rpt 中的 udf_lplabelg 列印。Ingredient label, through the layout udf_lplabelg.
const { printRange } = include("label_job");
const { ingredientValues, barcodeValues } = include("label_parts");

printRange({ layout: "udf_lplabelg" }, product => Object.assign(ingredientValues(product), barcodeValues(product)));
