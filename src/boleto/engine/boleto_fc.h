#pragma once

#include "boleto/engine/tipos.h"

#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>

class TZEDiBoleto;
class TZEDiTitulo;

// The print component of a boleto component: the print settings, the two-way link, the logo and
// output-file rules, and the exports, which set the output for their own duration and call the
// descendant's Imprimir. The layouts themselves (report layer, PDF writer) are the descendant's,
// in boleto/print; this part needs no window.
class TZEDiBoletoFCClass : public QObject
{
public:
    explicit TZEDiBoletoFCClass(QObject* owner = nullptr) : QObject(owner) {}
    ~TZEDiBoletoFCClass() override;

    TZEDiBoleto* ZEDiBoleto() const;
    void SetZEDiBoleto(TZEDiBoleto* boleto);

    TZEDiBoletoLayOut LayOut = lPadrao;
    TZEDiBoletoFCFiltro Filtro = fiNenhum;
    bool MostrarPreview = true;
    bool MostrarSetup = true;
    // Kept for the callers that set it: the report layer prepares and prints without a progress
    // window of its own, so there is nothing for it to switch.
    bool MostrarProgresso = true;
    QString PrinterName;
    QString SoftwareHouse;
    bool CalcularNomeArquivoPDFIndividual = true;
    // The password of the exported PDF; empty: the PDF opens without one.
    QString PdfSenha;
    QString TituloPreview;
    // Kept for the callers that set them: the layouts are drawn in report pixels of 96 dots an
    // inch whatever the screen, so there is no screen scale to replace.
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;
    // Page margins in millimetres.
    double MargemSuperior = 0, MargemInferior = 0, MargemEsquerda = 0, MargemDireita = 0;

    int NumCopias() const { return numCopias_; }
    // A negative count is kept as 0.
    void SetNumCopias(int valor) { numCopias_ = valor < 0 ? 0 : valor; }
    // The folder of the bank logos: the program's folder + "Logos" until one is set.
    QString DirLogo();
    // Kept trimmed, without trailing separators.
    void SetDirLogo(const QString& valor);
    // The full output name: the folder of the name set (the program's folder when it has none)
    // and its file part ("boleto" when it has none).
    QString NomeArquivo();
    void SetNomeArquivo(const QString& valor);
    // -1: every title; otherwise the index of the only title printed or exported.
    int IndiceImprimirIndividual() const { return indiceIndividual_; }
    void SetIndiceImprimirIndividual(int indice) { indiceIndividual_ = indice; }

    // The logo file of a bank: DirLogo + the number as three digits + ".png" when that file
    // exists, else the same with ".bmp".
    QString ArquivoLogo(int numeroBanco);
    QString TituloPreviewPadrao() const;
    QString AceiteSimNao(const TZEDiTitulo& titulo) const;
    // The PDF of one title: the name without extension + "_" + the digits of its document
    // number + ".pdf"; without a name, the program's folder + the digits + ".pdf".
    QString NomeArquivoPDFIndividual(const QString& nomeArquivo, int indice) const;

    // The checks every print runs first: a linked boleto component with titles.
    virtual void Imprimir();
    virtual void ImprimirStream(QIODevice* saida);

    QString GerarPDF();
    QString GerarPDFIndividual(int indice);
    void GerarPDFStream(QIODevice* saida);
    void GerarPDFStreamIndividual(int indice, QIODevice* saida);
    QString GerarHTML();
    QString GerarJPG();

    // The folder the program runs from (the installation folder); the application's folder
    // until the system sets it at start-up.
    static QString PastaPrograma();
    static void DefinirPastaPrograma(const QString& pasta);

private:
    QString exportarArquivo(TZEDiBoletoFCFiltro filtro, const QString& extensao);
    void exigirBoleto() const;

    QPointer<TZEDiBoleto> boleto_;
    int numCopias_ = 1;
    QString dirLogo_;
    QString nomeArquivo_;
    QString nomeArquivoCalculado_;
    int indiceIndividual_ = -1;
};
