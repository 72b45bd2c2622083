/*
 * Stands between the boleto component and the class of the bank in use, which it owns and
 * replaces. Nearly all state sits in that class: a setter here changes the current class object
 * only, so a new bank starts again from the values of its own description. The type therefore has
 * to be chosen before any setting is overridden. Only CIP, the component's pointer, the type and
 * the payment-place text are held by this object itself.
 */
#pragma once

#include "boleto/engine/banco_class.h"
#include "boleto/engine/tipos.h"

#include <QString>
#include <QStringList>
#include <memory>

class TZEDiBoleto;

// The bank of the boleto component. Choosing TipoCobranca replaces the bank class by the one of
// the chosen bank; every other member reads or writes a setting of that class or forwards to it,
// so the rest of the engine never sees which bank is in use.
class TZEDiBanco
{
public:
    explicit TZEDiBanco(TZEDiBoleto* boleto);

    TZEDiBoleto* ZEDiBoleto() const { return boleto_; }
    // The reference is good only until SetTipoCobranca picks another type, because the object
    // behind it is then destroyed; fetch it again after a change of bank.
    TZEDiBancoClass& BancoClass() const { return *classe_; }

    int Numero() const { return classe_->Numero; }
    int Digito() const { return classe_->Digito; }
    QString Nome() const { return classe_->Nome; }
    int NumeroCorrespondente() const { return classe_->NumeroCorrespondente; }
    int TamanhoMaximoNossoNum() const { return classe_->TamanhoMaximoNossoNum; }
    // Overrides the description's width for this class object; CalcularTamMaximoNossoNumero
    // returns it when the bank has no function of its own.
    void SetTamanhoMaximoNossoNum(int v) { classe_->TamanhoMaximoNossoNum = v; }
    int TamanhoAgencia() const { return classe_->TamanhoAgencia; }
    int TamanhoCarteira() const { return classe_->TamanhoCarteira; }
    int TamanhoConta() const { return classe_->TamanhoConta; }
    QString GetCodigosMoraAceitos() const { return classe_->CodigosMoraAceitos; }
    const QStringList& OrientacoesBanco() const { return classe_->OrientacoesBanco; }
    void SetOrientacoesBanco(const QStringList& v) { classe_->OrientacoesBanco = v; }
    int LayoutVersaoArquivo() const { return classe_->LayoutVersaoArquivo; }
    void SetLayoutVersaoArquivo(int v) { classe_->LayoutVersaoArquivo = v; }
    int LayoutVersaoLote() const { return classe_->LayoutVersaoLote; }
    void SetLayoutVersaoLote(int v) { classe_->LayoutVersaoLote = v; }
    int CasasDecimaisMoraJuros() const { return classe_->CasasDecimaisMoraJuros; }
    void SetCasasDecimaisMoraJuros(int v) { classe_->CasasDecimaisMoraJuros = v; }
    QString DensidadeGravacao() const { return classe_->DensidadeGravacao; }
    void SetDensidadeGravacao(const QString& v) { classe_->DensidadeGravacao = v; }
    // Held here and not in the bank class, so it survives a change of bank.
    QString CIP;

    TZEDiTipoCobranca TipoCobranca() const { return tipo_; }
    void SetTipoCobranca(TZEDiTipoCobranca valor);
    // The bank's payment-place text, taken from the bank class on the first read.
    QString LocalPagamento();
    // Drops blanks at the end; an empty text counts as none set, and the bank's default comes back
    // on the next read.
    void SetLocalPagamento(const QString& v);

    QString TipoOcorrenciaToDescricao(TZEDiTipoOcorrencia t) { return classe_->TipoOcorrenciaToDescricao(t); }
    QString TipoOcorrenciaToCod(TZEDiTipoOcorrencia t) { return classe_->TipoOcorrenciaToCod(t); }
    QString CodMotivoRejeicaoToDescricao(TZEDiTipoOcorrencia t, int m)
    {
        return classe_->CodMotivoRejeicaoToDescricao(t, m);
    }
    QString CodComandoToDescricao(const QString& c) { return classe_->CodComandoToDescricao(c); }
    QString CodComplementoToDescricao(const QString& c) { return classe_->CodComplementoToDescricao(c); }
    int CalcularTamMaximoNossoNumero(const QString& carteira, const QString& nosso = {},
                                     const QString& conv = {})
    {
        return classe_->CalcularTamMaximoNossoNumero(carteira, nosso, conv);
    }
    QString MontarCodigoBarras(TZEDiTitulo& t) { return classe_->MontarCodigoBarras(t); }
    QString MontarCampoNossoNumero(TZEDiTitulo& t) { return classe_->MontarCampoNossoNumero(t); }
    QString MontarLinhaDigitavel(const QString& c, TZEDiTitulo& t)
    {
        return classe_->MontarLinhaDigitavel(c, t);
    }
    QString MontarCampoCodigoCedente(TZEDiTitulo& t) { return classe_->MontarCampoCodigoCedente(t); }
    QString MontarCampoCarteira(TZEDiTitulo& t) { return classe_->MontarCampoCarteira(t); }
    void GerarRegistroHeader400(int n, QStringList& l) { classe_->GerarRegistroHeader400(n, l); }
    QString GerarRegistroHeader240(int n) { return classe_->GerarRegistroHeader240(n); }
    void GerarRegistroTransacao400(TZEDiTitulo& t, QStringList& l)
    {
        classe_->GerarRegistroTransacao400(t, l);
    }
    QString GerarRegistroTransacao240(TZEDiTitulo& t) { return classe_->GerarRegistroTransacao240(t); }
    void GerarRegistroTrailler400(QStringList& l) { classe_->GerarRegistroTrailler400(l); }
    QString GerarRegistroTrailler240(const QStringList& l) { return classe_->GerarRegistroTrailler240(l); }
    void LerRetorno400(const QStringList& l) { classe_->LerRetorno400(l); }
    void LerRetorno240(const QStringList& l) { classe_->LerRetorno240(l); }
    QString CalcularNomeArquivoRemessa() { return classe_->CalcularNomeArquivoRemessa(); }

private:
    // Not owned. The bank class reaches the beneficiary and the remittance layout through it, so
    // the component must outlive this object.
    TZEDiBoleto* boleto_;
    // Changes together with classe_, and only in SetTipoCobranca.
    TZEDiTipoCobranca tipo_ = cobNenhum;
    std::unique_ptr<TZEDiBancoClass> classe_;
    // Empty until the first read. It may hold a caller's text or a copy of the bank's default, and
    // SetTipoCobranca tells them apart by comparing with the class's text.
    QString localPagamento_;
};
