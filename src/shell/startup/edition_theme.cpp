/*
 * Chooses the look of the program from the texts in SistemaAtivo, NomeModulo and TipoNegocio, and
 * writes the result into the TVariaveis passed in. AplicarTemaEdicao asks Regra for a theme and
 * copies over the fields that theme fills in; without a theme it derives just a button folder from
 * the edition's name. AdaptarTipoNegocio changes those same inputs and outputs, so a theme applied
 * after it sees the edition it has set. CriarBotoesFaltantes works apart from that state and draws
 * placeholder buttons for a fixed table of folders.
 */
#include "shell/startup/edition_theme.h"

#include "core/session/globais.h"
#include "widgets/frm_fundo.h"
#include "shell/startup/frm_icones.h"
#include "widgets/pictures.h"
#include "shell/startup/variaveis.h"

#include <QHash>

namespace {

const QColor Green{0, 128, 0};
const QColor Black{0, 0, 0};
const QColor White{255, 255, 255};
const QColor Yellow{255, 255, 0};

// What one rule changes. An empty optional or an empty picture name means the current value stays,
// so a default-built Tema matches an edition yet changes nothing.
struct Tema
{
    std::optional<QString> pasta;
    std::optional<QColor> solida;
    // Used only together with solida; without a solid colour this value is ignored.
    QColor fonteSolida = White;
    std::optional<QColor> letraDegradee;
    QString degradee; // picture name; empty leaves it
};

// The tests run from top to bottom and the first match wins, so their order is part of the rule.
// With s "Mercado" and m "Caixa", the market theme is returned and the later "Caixa" test is not
// reached. Comparisons are case-sensitive except the lower-cased "zefra" one.
std::optional<Tema> Regra(const QString& s, const QString& m, const QString& t)
{
    if (s == "Relatorio" || s == "Piscofins" || s == "Migrador" || m == "NIVARO AEROVO MIGRADOR")
        return Tema{"relatorio", CorCinza, White, Black, "FundoEscovado"};
    if (m == "Nivaro Aerovo Zuzuverida")
        return Tema{"frentedecaixa", CorMarinho, White, White, "DegradeeAzul"};
    if (s == "Vantos")
        return Tema{{}, CorGrafite, White, Black, {}};
    if (s.toLower() == "zefra" || m == "ZEFRA" || m == "NIVARO AEROVO ZEFRA")
        return Tema{"zefra", CorLaranja, Black, Black, "DegradeeLaranja"};
    if (m == "NIVARO AEROVO CLINICA" || s == "Dental")
        return Tema{"dental", CorVermelhoEscuro, White, White, "DegradeeVermelho"};
    // An empty theme is not the same as no theme: it stops the caller from going on to its folder
    // fallback, so the current folder and colours stay.
    if (s == "Oficina" || m.contains("Oficina"))
        return Tema{};
    if (m == "MERCADO" || s == "Mercado")
        return Tema{{}, CorMarinho, White, Black, {}};
    if (s == "Clean")
        return Tema{{}, CorMarinho, White, Black, {}};
    // The only rule on the business type. It comes after the editions above, so a bakery running
    // as "Dental" still gets the dental theme.
    if (t == "Padaria")
        return Tema{"padaria", CorCaramelo, White, Black, "padaria/fundo.jpg"};
    if (m.contains("Estoque"))
        return Tema{"frentedecaixa", CorBordo, White, White, "DegradeeMarrom"};
    if (s == "Sintegra" || s == "Sped")
        return Tema{"frentedecaixa", CorMarinho, White, White, "DegradeeAzul"};
    // The empty fourth value leaves the text colour on the gradient as it was, while the gradient
    // itself changes.
    if (s == "Expedição")
        return Tema{{}, QColor(179, 0, 0), White, {}, "DegradeeVermelho"};
    if (s.contains("Balcão"))
        return Tema{{}, Green, White, {}, "DegradeeVerde"};
    if (s == "Producao" || m.contains("Produção"))
        return Tema{"producao", CorGrafite, White, Black, "FundoEscovado"};
    if (m.contains("Dolmex"))
        return Tema{"relatorio", Black, Yellow, Yellow, "DegradeeAmareloOuro"};
    if (m.contains("Tarvel"))
        return Tema{};
    if (s == "Cobrança" || s == "Pet" || m.contains("Cobrança") || m.contains("Pet"))
        return Tema{"Pet", CorMusgo, Black, Black, "DegradeeMusgo"};
    if (m.contains("Financeiro") || s == "Financeiro")
        return Tema{"frentedecaixa", CorAzulForte, White, {}, "DegradeeAzul"};
    if (s == "Sindicato")
        return Tema{{}, CorVermelhoEscuro, White, White, "DegradeeVermelho"};
    if (s == "Otica" || m.contains("Ótica"))
        return Tema{"otica", CorRoxo, White, Black, "DegradeeLilaz"};
    if (s == "Beauty")
        return Tema{{}, CorRoxo, White, Black, "DegradeeRosa"};
    // Kept last because "Caixa" may be part of a longer module name that an earlier rule should
    // claim.
    if (s == "Frente de Caixa" || m.contains("Caixa"))
        return Tema{"caixa", CorAzulForte, White, {}, "DegradeeAzul"};
    return std::nullopt;
}

// Gives a null image when the file is missing or unreadable; both callers test for that before
// replacing the gradient.
QImage CarregarFundoPadaria()
{
    return QImage(CaminhoSistema("btn/padaria/fundo.jpg"));
}

struct Palavra
{
    const char* pasta;
    const char* cor;
};
// Links each button folder to a colour word that CorDaPalavra resolves. A new folder needs a row
// here to get placeholders.
constexpr Palavra PalavrasBotoes[] = {
    {"oficina", "Amarelo"},    {"pet", "Musgo"},     {"gourmet", "Bege"}, {"padaria", "Bege"},
    {"frentedecaixa", "Azul"}, {"clean", "Azul"},    {"vantos", "Azul"},  {"nivaro", "Azul"},
    {"control", "Azul"},       {"erp", "Azul"},      {"caixa", "Aqua"},   {"dental", "Vermelho"},
    {"sindicato", "Vermelho"}, {"otica", "Roxo"},    {"beauty", "Roxo"},  {"producao", "Cinza"},
    {"relatorio", "Cinza"},    {"zefra", "Laranja"},
};

QColor CorDaPalavra(const QString& cor)
{
    // Built on the first call and reused afterwards. A word outside the table gets the same blue
    // as "Azul".
    static const QHash<QString, QColor> cores{{"Amarelo", QColor(230, 190, 0)},
                                              {"Musgo", QColor(150, 150, 20)},
                                              {"Bege", QColor(200, 160, 110)},
                                              {"Azul", QColor(30, 80, 170)},
                                              {"Aqua", QColor(0, 160, 170)},
                                              {"Vermelho", CorVermelhoEscuro},
                                              {"Roxo", CorRoxo},
                                              {"Cinza", QColor(110, 110, 110)},
                                              {"Laranja", CorLaranja}};
    return cores.value(cor, QColor(30, 80, 170));
}

// The theme's pictures are written where missing folders are made; one that cannot be written
// is left out and the theme goes on. The file name's extension gives the format.
void GravarFiguraTema(const QImage& img, const QString& relativo)
{
    TentarGravarImagemSistema(img, relativo, nullptr);
}

} // namespace

QImage ImagemTema(const QString& nome)
{
    return TFrmFundo::Imagem(nome);
}

void AplicarTemaEdicao(TVariaveis& v)
{
    const QString s = v.SistemaAtivo;
    const QString m = v.NomeModulo;
    const QString t = v.TipoNegocio;
    if (const auto tema = Regra(s, m, t)) {
        if (tema->pasta)
            v.PastaBotoes = *tema->pasta;
        // The solid colour and its text colour change as a pair, so that text is not left in a
        // colour chosen for another background.
        if (tema->solida) {
            v.CorSolida = *tema->solida;
            v.CorSolidaFonte = tema->fonteSolida;
        }
        if (tema->letraDegradee)
            v.CorLetraDegradee = *tema->letraDegradee;
        // This value is a file on disk and not a named picture, so it must be caught before the
        // ImagemTema branch.
        if (tema->degradee == "padaria/fundo.jpg") {
            // Without the bakery's own background the gradient stays as it was.
            const QImage fundo = CarregarFundoPadaria();
            if (!fundo.isNull())
                v.DegradeePadrao = fundo;
        } else if (!tema->degradee.isEmpty()) {
            v.DegradeePadrao = ImagemTema(tema->degradee);
        }
        // An empty optional compares unequal to the text, so themes without a folder skip this
        // too.
        if (tema->pasta == QString("zefra"))
            GravarFiguraTema(ImagemTema("ImZefra"), "btn/zefra/zefra.bmp");
        return;
    }
    // Reached only when no rule matched. It may replace the folder but leaves colours and gradient
    // alone.
    if (t != "Padaria" && v.PastaBotoes != "caixa" && v.PastaBotoes != "frentedecaixa" &&
        m != "NIVARO AEROVO MIGRADOR" && m != "DOLMEX" && !s.isEmpty()) {
        // An edition "Dezoviv" becomes "dezoviv", then "gourmet", which is in the list and becomes
        // the folder. "Tarvel" becomes "tarvel", which is not, so the folder is "frentedecaixa".
        QString palavra = s.toLower().remove(' ');
        // The food-service edition's older word keeps its folder under the newer name.
        if (palavra == "dezoviv")
            palavra = "gourmet";
        static const QString conhecidas = "beauty,caixa,zefra,vantos,mercado,clean,relatorio,otica,dolmex,"
                                          "sindicato,padaria,dental,pet,erp,oficina,"
                                          "producao,gourmet";
        v.PastaBotoes = conhecidas.contains(palavra) ? palavra : "frentedecaixa";
    }
}

void AdaptarTipoNegocio(TVariaveis& v)
{
    const QString t = v.TipoNegocio;
    if (t == "Restaurante") {
        v.SistemaAtivo = "Tarvel";
    } else if (t == "Padaria") {
        // Sets the bakery look directly, whatever the edition is, with the same colours as the
        // bakery rule in Regra; a change to one should be made in both.
        v.PastaBotoes = "padaria";
        v.CorSolida = CorCaramelo;
        v.CorSolidaFonte = White;
        v.CorLetraDegradee = Black;
        const QImage fundo = CarregarFundoPadaria();
        if (!fundo.isNull())
            v.DegradeePadrao = fundo;
    } else if (t == "Loja") {
        // These four editions keep their name and folder in a shop; any other becomes the cash
        // desk edition.
        if (v.SistemaAtivo != "Pet" && v.SistemaAtivo != "Zefra" && v.SistemaAtivo != "Otica" &&
            v.SistemaAtivo != "Oficina") {
            v.SistemaAtivo = "Frente de Caixa";
            v.PastaBotoes = "caixa";
        }
    } else if (t == "Pet shop") {
        v.SistemaAtivo = "Pet";
    }
    // Runs after the business type so that the module name has the last word: a "Loja" first set
    // to "Frente de Caixa" and "caixa" ends as "tarvel" and "gourmet".
    if (v.NomeModulo.contains("Tarvel")) {
        v.SistemaAtivo = "tarvel";
        v.PastaBotoes = "gourmet";
    }
}

void CriarBotoesFaltantes()
{
    const QColor caminhao(0, 110, 60);
    GravarFiguraTema(DesenharBotaoIndefinido(32, caminhao, 1, "E"), "btn/caixa/peqentrega1.bmp");
    GravarFiguraTema(DesenharBotaoIndefinido(32, caminhao, 2, "E"), "btn/caixa/peqentrega2.bmp");
    GravarFiguraTema(DesenharLogo("Dereduro", CorLaranja), "btn/nivaro/dereduro.jpg");
    // Four files per folder, two sizes by two states: for "pet" they are Indefinido641.bmp,
    // Indefinido642.bmp, Indefinido321.bmp and Indefinido322.bmp in btn/pet/.
    for (const Palavra& p : PalavrasBotoes) {
        const QColor cor = CorDaPalavra(p.cor);
        const QString pasta = QString("btn/") + p.pasta + "/";
        for (int lado : {64, 32})
            for (int estado : {1, 2})
                GravarFiguraTema(DesenharBotaoIndefinido(lado, cor, estado),
                                 pasta + "Indefinido" + QString::number(lado) + QString::number(estado) +
                                     ".bmp");
    }
}
