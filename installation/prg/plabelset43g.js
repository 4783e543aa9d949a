// 成分標籤 TSC 40x30mm: 依 rpt 中的 lplabelg2g 列印。Ingredient label, through the layout lplabelg2g.
const { printRange } = include("label_job");
const { ingredientValues } = include("label_parts");

printRange({ layout: "lplabelg2g" }, ingredientValues);
