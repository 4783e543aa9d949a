// 成分標籤 Brother QL500。Ingredient labels, one format for each row of the table ingredient.
const { printRange, chosenFormat } = include("label_job");
const { ingredientLabel } = include("label_parts");

// A standard label prints the ingredients and a barcode; the others print the user fields.
const format = chosenFormat({
    標準: { width: 50, height: 40, standard: true },
    飲料1: { width: 50, height: 40 },
    飲料2: { width: 29, height: 50 },
    食品1: { width: 40, height: 50 },
    食品2: { width: 50, height: 40 },
});

printRange(format, product => {
    const fields = format.standard ? [] : product.userFields;
    const texts = fields.length > 0 ? fields : product.ingredients;
    ingredientLabel(product, texts, format.width, format.height, format.standard && product.barcode);
});
