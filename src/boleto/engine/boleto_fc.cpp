/*
 * Does the part of boleto printing that needs no layout: it keeps the link with TZEDiBoleto in
 * step on both sides, works out logo and output paths, and wraps each export around the virtual
 * Imprimir or ImprimirStream. An export sets Filtro and the preview and setup switches, runs the
 * print, and leaves it to guard objects to put the settings back, also when an exception passes.
 * The settings, the title index and the file name are shared members, so two exports on one object
 * must not overlap.
 */
#include "boleto/engine/boleto_fc.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace boleto;

namespace {

// One string for the whole program, shared by all print components and empty until
// DefinirPastaPrograma sets it. As a local static it is built on first use, so a call made while
// other globals are being built finds it ready.
QString& PastaProgramaBoleto()
{
    static QString pasta;
    return pasta;
}

// The system writes its paths with backslashes; here they are folders like any other.
QString CaminhoLocal(QString caminho)
{
    return caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString ComBarra(const QString& pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// The name with its extension replaced (or added).
QString TrocarExtensao(const QString& nome, const QString& extensao)
{
    // A dot counts as the start of an extension just when it comes after the last slash:
    // "a.b/boleto" has its dot at 1 and its slash at 3, so the extension is added and the folder
    // name stays whole.
    const int barra = int(nome.lastIndexOf(QLatin1Char('/')));
    const int ponto = int(nome.lastIndexOf(QLatin1Char('.')));
    return (ponto > barra ? nome.left(ponto) : nome) + extensao;
}

// Puts the output settings back when an export ends, also after an error.
class SaidaGuardada
{
public:
    // The output name is not among the saved settings, so an export that changes it must restore
    // it itself.
    explicit SaidaGuardada(TZEDiBoletoFCClass& fc)
        : fc_(fc), filtro_(fc.Filtro), preview_(fc.MostrarPreview), setup_(fc.MostrarSetup),
          impressora_(fc.PrinterName)
    {}
    ~SaidaGuardada()
    {
        fc_.Filtro = filtro_;
        fc_.MostrarPreview = preview_;
        fc_.MostrarSetup = setup_;
        fc_.PrinterName = impressora_;
    }
    SaidaGuardada(const SaidaGuardada&) = delete;
    SaidaGuardada& operator=(const SaidaGuardada&) = delete;

private:
    TZEDiBoletoFCClass& fc_;
    TZEDiBoletoFCFiltro filtro_;
    bool preview_, setup_;
    QString impressora_;
};

// Selects one title for the guard's lifetime; the earlier index returns when the scope ends, also
// after an error.
class IndiceGuardado
{
public:
    IndiceGuardado(TZEDiBoletoFCClass& fc, int indice) : fc_(fc), anterior_(fc.IndiceImprimirIndividual())
    {
        fc.SetIndiceImprimirIndividual(indice);
    }
    ~IndiceGuardado() { fc_.SetIndiceImprimirIndividual(anterior_); }
    IndiceGuardado(const IndiceGuardado&) = delete;
    IndiceGuardado& operator=(const IndiceGuardado&) = delete;

private:
    TZEDiBoletoFCClass& fc_;
    int anterior_;
};

} // namespace

// The QPointer is already null if the boleto component died first. The comparison leaves alone a
// component that has since been linked to another print object.
TZEDiBoletoFCClass::~TZEDiBoletoFCClass()
{
    if (boleto_ && boleto_->ZEDiBoletoFC() == this)
        boleto_->SetZEDiBoletoFC(nullptr);
}

TZEDiBoleto* TZEDiBoletoFCClass::ZEDiBoleto() const
{
    return boleto_;
}

void TZEDiBoletoFCClass::SetZEDiBoleto(TZEDiBoleto* boleto)
{
    if (boleto_ == boleto)
        return;
    TZEDiBoleto* antigo = boleto_;
    // Stored before the calls below, so a call back with the same component stops at the equality
    // test above instead of going round again.
    boleto_ = boleto;
    if (antigo && antigo->ZEDiBoletoFC() == this)
        antigo->SetZEDiBoletoFC(nullptr);
    if (boleto && boleto->ZEDiBoletoFC() != this)
        boleto->SetZEDiBoletoFC(this);
}

QString TZEDiBoletoFCClass::PastaPrograma()
{
    if (!PastaProgramaBoleto().isEmpty())
        return PastaProgramaBoleto();
    // applicationDirPath needs an application object; without one the current folder is used.
    const QString pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return pasta.isEmpty() ? QDir::currentPath() : pasta;
}

void TZEDiBoletoFCClass::DefinirPastaPrograma(const QString& pasta)
{
    PastaProgramaBoleto() = pasta;
}

QString TZEDiBoletoFCClass::DirLogo()
{
    // The default is stored on the first call, so a program folder defined later does not move it.
    // Setting a blank folder has it worked out again.
    if (dirLogo_.isEmpty())
        dirLogo_ = ComBarra(PastaPrograma()) + QStringLiteral("Logos");
    return dirLogo_;
}

void TZEDiBoletoFCClass::SetDirLogo(const QString& valor)
{
    QString pasta = CaminhoLocal(valor.trimmed());
    while (pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    dirLogo_ = pasta;
}

QString TZEDiBoletoFCClass::NomeArquivo()
{
    // The result is kept until SetNomeArquivo clears it. A name of "out/" gives "out/boleto",
    // while "x" alone gives the program's folder followed by "x".
    if (nomeArquivoCalculado_.isEmpty()) {
        const QString nome = CaminhoLocal(nomeArquivo_);
        const int barra = int(nome.lastIndexOf(QLatin1Char('/')));
        const QString pasta = barra >= 0 ? nome.left(barra + 1) : ComBarra(PastaPrograma());
        QString arquivo = nome.mid(barra + 1);
        if (arquivo.isEmpty())
            arquivo = QStringLiteral("boleto");
        nomeArquivoCalculado_ = (pasta + arquivo).trimmed();
    }
    return nomeArquivoCalculado_;
}

void TZEDiBoletoFCClass::SetNomeArquivo(const QString& valor)
{
    nomeArquivo_ = valor.trimmed();
    nomeArquivoCalculado_.clear();
}

QString TZEDiBoletoFCClass::ArquivoLogo(int numeroBanco)
{
    const QString base = ComBarra(DirLogo()) + ZerosEsquerda(numeroBanco, 3);
    const QString png = base + QStringLiteral(".png");
    // The .bmp path is returned without looking for the file, so a caller may receive the name of
    // a logo that does not exist.
    return QFileInfo::exists(png) ? png : base + QStringLiteral(".bmp");
}

QString TZEDiBoletoFCClass::TituloPreviewPadrao() const
{
    if (!boleto_)
        return QStringLiteral("Boleto");
    const TZEDiCedente& c = boleto_->Cedente;
    return QStringLiteral("Boleto - ") + boleto_->Banco.Nome() + QStringLiteral(" Ag:") + c.Agencia() +
           QLatin1Char('-') + c.AgenciaDigito + QStringLiteral(" Conta:") + c.Conta() + QLatin1Char('-') +
           c.ContaDigito;
}

QString TZEDiBoletoFCClass::AceiteSimNao(const TZEDiTitulo& titulo) const
{
    exigirBoleto();
    return boleto_->Banco.BancoClass().DefineAceiteSimNao(titulo);
}

QString TZEDiBoletoFCClass::NomeArquivoPDFIndividual(const QString& nomeArquivo, int indice) const
{
    exigirBoleto();
    // The index -1, which elsewhere stands for all titles, is refused here because the name needs
    // one title's document number.
    if (indice < 0 || size_t(indice) >= boleto_->ListadeBoletos.size())
        throw EZEDiBoleto(QStringLiteral("Índice de boleto inválido: %1").arg(indice));
    const QString digitos = SomenteDigitos(boleto_->ListadeBoletos[size_t(indice)]->NumeroDocumento);
    if (nomeArquivo.trimmed().isEmpty())
        return ComBarra(PastaPrograma()) + digitos + QStringLiteral(".pdf");
    // With "out/bol.pdf" and document number "123-4" the result is "out/bol_1234.pdf".
    return TrocarExtensao(CaminhoLocal(nomeArquivo.trimmed()), QString()) + QLatin1Char('_') + digitos +
           QStringLiteral(".pdf");
}

void TZEDiBoletoFCClass::exigirBoleto() const
{
    if (!boleto_)
        throw EZEDiBoleto(QStringLiteral("Componente não está associado a ZEDiBoleto"));
}

void TZEDiBoletoFCClass::Imprimir()
{
    exigirBoleto();
    if (boleto_->ListadeBoletos.empty())
        throw EZEDiBoleto(QStringLiteral("Lista de Boletos está vazia"));
}

void TZEDiBoletoFCClass::ImprimirStream(QIODevice* saida)
{
    exigirBoleto();
    if (!saida)
        throw EZEDiBoleto(QStringLiteral("Stream não pode ser nulo"));
    if (boleto_->ListadeBoletos.empty())
        throw EZEDiBoleto(QStringLiteral("Lista de Boletos está vazia"));
}

QString TZEDiBoletoFCClass::GerarPDF()
{
    if (NomeArquivo().isEmpty())
        throw EZEDiBoleto(QStringLiteral("NomeArquivo não especificado"));
    exigirBoleto();
    const QString nomeGuardado = NomeArquivo();
    const bool individual = indiceIndividual_ >= 0 && CalcularNomeArquivoPDFIndividual;
    {
        SaidaGuardada guarda(*this);
        Filtro = fiPDF;
        MostrarPreview = false;
        MostrarSetup = false;
        PrinterName.clear();
        try {
            // Tested before the individual name is built, so an empty list is reported as such and
            // not as an invalid index.
            if (boleto_->ListadeBoletos.empty())
                throw EZEDiBoleto(QStringLiteral("Lista de Boletos está vazia"));
            SetNomeArquivo(individual ? NomeArquivoPDFIndividual(nomeGuardado, indiceIndividual_)
                                      : TrocarExtensao(nomeGuardado, QStringLiteral(".pdf")));
            Imprimir();
        } catch (...) {
            if (individual)
                SetNomeArquivo(nomeGuardado);
            throw;
        }
    }
    // Read after Imprimir and before the restore, so the caller gets the name in force when the
    // print ended.
    const QString gerado = NomeArquivo();
    if (individual)
        SetNomeArquivo(nomeGuardado);
    return gerado;
}

QString TZEDiBoletoFCClass::GerarPDFIndividual(int indice)
{
    IndiceGuardado guarda(*this, indice);
    return GerarPDF();
}

void TZEDiBoletoFCClass::GerarPDFStream(QIODevice* saida)
{
    exigirBoleto();
    SaidaGuardada guarda(*this);
    Filtro = fiPDF;
    MostrarPreview = false;
    MostrarSetup = false;
    ImprimirStream(saida);
}

void TZEDiBoletoFCClass::GerarPDFStreamIndividual(int indice, QIODevice* saida)
{
    IndiceGuardado guarda(*this, indice);
    GerarPDFStream(saida);
}

// Shared by the HTML and JPG exports. The name is changed outside the guard and stays changed,
// also after an error: "boleto.pdf" is "boleto.html" from then on.
QString TZEDiBoletoFCClass::exportarArquivo(TZEDiBoletoFCFiltro filtro, const QString& extensao)
{
    if (NomeArquivo().isEmpty())
        throw EZEDiBoleto(QStringLiteral("NomeArquivo não especificado"));
    SetNomeArquivo(TrocarExtensao(NomeArquivo(), extensao));
    SaidaGuardada guarda(*this);
    Filtro = filtro;
    MostrarPreview = false;
    MostrarSetup = false;
    PrinterName.clear();
    Imprimir();
    return NomeArquivo();
}

QString TZEDiBoletoFCClass::GerarHTML()
{
    return exportarArquivo(fiHTML, QStringLiteral(".html"));
}

QString TZEDiBoletoFCClass::GerarJPG()
{
    return exportarArquivo(fiJPG, QStringLiteral(".jpg"));
}
