// 成分標籤 Wincode C342 50x40mm。Ingredient label.
const { printRange } = include("label_job");
const { ingredientLabel } = include("label_parts");

printRange({ width: 50, height: 40 }, product => ingredientLabel(product, product.ingredients, 50, 40, product.barcode));
