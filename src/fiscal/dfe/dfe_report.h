#pragma once

// The settings every printout of the fiscal documents shares (the DANFE and the NFC-e receipt, the
// CT-e, MDF-e and SAT printouts): printer, copies, preview, the PDF folder and name, logo, credit
// lines, margins, the decimal places of item values and their number formats. Nothing here draws:
// the printouts apply these settings to their report forms.

#include <QString>

enum TDetFormato { tdetInteger, tdetMascara };

// Decimal places of item quantities, unit values and tax rates, as counts or as masks.
class TCasasDecimais
{
public:
    TDetFormato Formato = tdetInteger;
    int qCom() const { return qCom_; }
    void setqCom(int casas);
    int vUnCom() const { return vUnCom_; }
    void setvUnCom(int casas);
    int Aliquota() const { return aliquota_; }
    void setAliquota(int casas);
    QString MaskqCom = QStringLiteral(",0.00");
    QString MaskvUnCom = QStringLiteral(",0.00");
    QString MaskAliquota = QStringLiteral(",0.00");

private:
    int qCom_ = 2, vUnCom_ = 2, aliquota_ = 2;
};

// Where a page layout places the logo picture: size and position (used only when one of them is
// positive), and whether the picture keeps its proportions or is stretched.
struct TExpandeLogoMarcaConfig
{
    int Altura = 0, Esquerda = 0, Topo = 0, Largura = 0;
    bool Dimensionar = false;
    bool Esticar = true;
};

// A number written by a mask of the ",0.00" family with "," as decimal and "." as thousands
// separator, whatever the machine's locale: "0" digits always written, "#" decimals written when
// not zero, a "," among the whole digits groups them in thousands, any other character is printed
// as it stands ("-,0.00" prints a minus sign before the value). `numero` is the exact decimal text
// of the value ("-1234.5", point as separator); it is rounded half away from zero to the mask's
// decimals. An empty mask is ",0.00".
QString FormatarComMascara(const QString& numero, const QString& mascara);
// The mask of a count of decimals: ",0.00" for two, "0" for none ... grouped in thousands.
QString MascaraDeCasas(int casas);
// The exact decimal text of a double, as the masks above take it.
QString TextoDoNumero(double valor);

class TZEDiDFeReport
{
public:
    TZEDiDFeReport();
    virtual ~TZEDiDFeReport();
    TZEDiDFeReport(const TZEDiDFeReport&) = delete;
    TZEDiDFeReport& operator=(const TZEDiDFeReport&) = delete;

    // The class name the not-implemented errors name.
    virtual QString NomeClasse() const { return QStringLiteral("TZEDiDFeReport"); }

    QString Impressora;
    // File name of PDF output and title of the print job; a folder given in it becomes PathPDF.
    QString NomeDocumento() const { return nomeDocumento_; }
    void setNomeDocumento(const QString& nome);
    int NumCopias() const { return numCopias_; }
    void setNumCopias(int copias);
    bool MostraPreview = true;
    bool MostraSetup = false;
    // The program has one progress window, and the caller that prints (the cash desk sending its
    // NFC-e) holds it open while the receipt prints: a printout showing and closing a progress of
    // its own would close the caller's. Kept for the settings files that carry it.
    bool MostraStatus = true;
    // The folder of PDF output, with a trailing "/": the stored folder, or the installation
    // folder's "pdf/" when none is stored, through AjustarPathPDF when UsaSeparadorPathPDF is on.
    QString PathPDF() const;
    QString PathPDFArmazenado() const { return pathPDF_; }
    void setPathPDF(const QString& caminho);
    // The file(s) the last PDF operation wrote, separated by CR LF.
    QString ArquivoPDF() const { return arquivoPDF_; }
    bool UsaSeparadorPathPDF = false;
    // A file name, or, when no such file exists, the picture's bytes themselves.
    QString Logo;
    QString Sistema;
    QString Usuario;
    QString Site;
    QString Email;
    double MargemInferior = 8;
    double MargemSuperior = 8;
    double MargemEsquerda = 6;
    double MargemDireita = 5.1;
    bool ExpandeLogoMarca = false;
    TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
    TCasasDecimais CasasDecimais;
    // Our report forms are laid out in report pixels whatever the screen: rescaling them changes
    // nothing, and the two settings are kept for the settings files that carry them.
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;
    bool FormularioContinuo = false;
    // The note being exported while a PDF operation walks every loaded note.
    int IndiceNotaImpressao = 0;

    virtual QString AjustarPathPDF(const QString& caminho) const;
    // `valor` is the exact decimal text of the number (point as separator).
    virtual QString FormatarQuantidade(const QString& valor, bool forcarDecimais = false) const;
    virtual QString FormatarValorUnitario(const QString& valor) const;
    virtual QString FormatarAliquota(const QString& valor) const;
    QString FormatarQuantidade(double valor, bool forcarDecimais = false) const
    {
        return FormatarQuantidade(TextoDoNumero(valor), forcarDecimais);
    }
    QString FormatarValorUnitario(double valor) const { return FormatarValorUnitario(TextoDoNumero(valor)); }
    QString FormatarAliquota(double valor) const { return FormatarAliquota(TextoDoNumero(valor)); }

    // Every occurrence of `alvo` in `texto` wrapped in `tag` and its closing form ("<b>" and
    // "</b>").
    static QString EnvolverEmTag(const QString& texto, const QString& alvo, const QString& tag);

    // The full name of a PDF: PathPDF followed by NomeDocumento, or by `nomePadrao` when no name
    // is set.
    QString NomeArquivoPDF(const QString& nomePadrao) const;

protected:
    void setArquivoPDF(const QString& arquivos) { arquivoPDF_ = arquivos; }

private:
    QString nomeDocumento_, pathPDF_, arquivoPDF_;
    int numCopias_ = 1;
};
