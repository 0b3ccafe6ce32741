#include "productpictures.h"

#include "core/editiontraits.h"
#include "core/globals.h"
#include "core/productnames.h"
#include "editionlook.h"
#include "samplestep.h"

namespace tamsel::sample {

QString seriesOf(const QString& product) {
    QString series = product;
    if (series.endsWith(QLatin1String(" English"))) series.chop(8);
    return series;
}

QMap<QString, QImage> productNamePictures(int editionId) {
    const QString product = productName(editionId);
    HelpFacts facts;
    facts.product = product;
    // Edition 21's sample books show the key as tips over boxes that take no typing.
    facts.keyAsTipsOnly = editionId == 21;
    facts.marksAnswers = edition().gHasAnswerCheck;
    QMap<QString, QImage> pictures{
        {QStringLiteral("MessageBox_Background"), messageBoxBackground(product)},
        {QStringLiteral("MainForm_Tools_Text_Background1"), usersBackground(product)},
        {QStringLiteral("Dic_Back"), dictionaryBackground(product)},
        {QStringLiteral("Help_BackGround"), helpBackground(product)},
        {QStringLiteral("Documnet"), documentPicture(facts)},
        {QStringLiteral("Products"), productsPicture(product)},
        {QStringLiteral("ProductList_background"), productListBackground(product)},
        {QStringLiteral("Persian"), splashPicture(product)},
    };
    // The new skins' full dictionary asks for pictures named as the small
    // dictionary's but for case: the edition's own come first in its library.
    if (edition().gUseFullDictionary && (editionTraits().packSeries || edition().gNewSkinStyle == 1))
        pictures.insert(newSkinDictionaryPictures(product));
    return pictures;
}

namespace {

bool addProductNamePictures(SampleContext& ctx) {
    const QMap<QString, QImage> pictures = productNamePictures(21);
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) ctx.libraryPictures[it.key()] = it.value();
    return true;
}

}  // namespace

TAMSEL_SAMPLE_STEP(productnames, 640, "the pictures that carry edition 21's product name", addProductNamePictures);

}  // namespace tamsel::sample
