#pragma once

// The CF-e receipt written as tagged lines into the receipt printer's buffer and printed: the full
// receipt, the summary and the cancellation receipt.

#include "fiscal/sat/issuing/extrato_sat.h"

#include <QStringList>

class TZEDiPosPrinter;

enum TAutoSimNao { rAuto, rSim, rNao };

class TZEDiSATExtratoESCPOS : public TZEDiSATExtratoBase
{
public:
    TZEDiPosPrinter* PosPrinter = nullptr;
    TAutoSimNao ImprimeChaveEmUmaLinha = rAuto;
    bool AjusteDeAlturaLogoLateral = false;

    using TZEDiSATExtratoBase::ImprimirExtrato;
    using TZEDiSATExtratoBase::ImprimirExtratoCancelamento;
    using TZEDiSATExtratoBase::ImprimirExtratoResumido;
    // A receipt printer prints, it writes no stream: these raise and print nothing.
    void ImprimirExtrato(QIODevice& saida, cfe::TCFe* cfe) override;
    void ImprimirExtratoResumido(QIODevice& saida, cfe::TCFe* cfe) override;
    void ImprimirExtratoCancelamento(QIODevice& saida, cfe::TCFe* cfe, cfecanc::TCFeCanc* canc) override;

    // The lines of the last receipt, as they went to the printer's buffer.
    const QStringList& Linhas() const { return linhas_; }

protected:
    void Imprimir() override;

private:
    void add(const QString& linha) { linhas_ << linha; }
    bool suporta(const char* tag) const;
    bool qrCodeLateral() const;
    bool logoLateral() const;
    int colunasCondensadas() const;
    // A text of the document (a name, a description, an observation) as it may print: without the
    // printer's tags, which drive the printer (cut, drawer, pictures) and are never the document's.
    QString livre(const QString& texto) const;
    QString enderecoEmitente() const;
    QString documentoConsumidor() const;
    void GerarCabecalho(bool cancelamento);
    void GerarItens();
    void GerarTotais(bool cancelamento);
    void GerarPagamentos();
    void GerarObsFisco();
    void GerarDadosEntrega();
    void GerarObsContribuinte(bool resumido);
    void GerarRodape(bool cancelamento);
    void GerarDadosCancelamento();
    void GerarFechamento();
    void chaveEBarras(const QString& chave, bool dividirPorLargura, bool aoMenosUmaLinha,
                      const QString& prefixo);
    void qrCode(const QString& qr, const QString& textoLateral, bool mensagem);

    QStringList linhas_;
};
