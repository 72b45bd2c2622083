#pragma once

#include <QString>
#include <QStringList>

// This workstation's label settings, a row of its own settings table (configgrl + machine code):
// each machine drives its own label printer. Lengths in millimetres for the margins, in report
// units for the rest.
struct ConfiguracaoEtiqueta
{
    QString ImpressoraBarra; // the layout name
    int QtdeColunas = 12;
    int AlturaBarra = 250;
    int ComprimentoBarra = 3;
    int DistanciaBarras = 15;
    double AlturaPapelBarra = 0;
    int TopoBarra = 10;
    int LeftBarra = 43;
    int DistanciaLinhas = 0;
    int AlturaEtiqueta = 94;
    int AlturaRodape = 0;
    QString EtqFontePreco;
    QString EtqFonte;
    QString ImprimePreco;
    QString ImprimeNomeBarra;
    QString ImprimePrecoDireitaBarra;
    QString ImprimePrecoAcima;
    QString ImprimePrecoAbaixo;
    QString tipoeancodbarra;
};

// The columns the settings screen edits, in the order it reads them.
extern const char* const CamposConfiguracaoEtiqueta;

// Reads the first row of this machine's settings table; the defaults of a new machine when the
// table has no row.
ConfiguracaoEtiqueta CarregarConfiguracaoEtiqueta();
// Writes the settings into the first row of this machine's settings table.
bool GravarConfiguracaoEtiqueta(const ConfiguracaoEtiqueta& c);

// The built-in layout names, exactly as the label screen compares them.
namespace layout_etiqueta {
inline const QString DuasLinhas = QStringLiteral("JetForm - 2 Linhas");
inline const QString TresLinhas = QStringLiteral("JetForm - 3 Linhas");
inline const QString TresLinhasII = QStringLiteral("JetForm - 3 Linhas II");
inline const QString TresLinhasGrade = QStringLiteral("JetForm - 3 Linhas Grade");
inline const QString TresBarrasGrade = QStringLiteral("JetForm - 3 BARRAS Grade");
inline const QString DuasColunas = QStringLiteral("JetForm - 2 colunas");
inline const QString Generica = QStringLiteral("Genérica");
inline const QString VariosPrecos = QStringLiteral("Vários Preços");
} // namespace layout_etiqueta

// The layouts the settings screen offers: the built-in list (with its two blank entries) and
// then the titles of the active label templates of `impressaotipo`.
QStringList LayoutsOferecidos();

// Which of the settings screen's fields a layout uses.
struct CamposLayoutEtiqueta
{
    bool geometriaBarra = true; // prices, name and price-beside checks; bar height, length, distance,
                                // page height, line distance and label height
    bool simbologia = false;    // the bar-code kind box
};
CamposLayoutEtiqueta CamposDoLayout(const QString& layout);

// The warning of a bar-code kind other than Code 39: numbers only. Empty for Code 39.
QString AvisoSimbologia(const QString& simbologia);
