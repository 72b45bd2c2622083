#include "boleto/engine/titulo.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/br_code.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <algorithm>

using namespace boleto;

QString TZEDiOcorrencia::CodigoBanco() const
{
    return ZEDiTitulo->ZEDiBoleto->Banco.TipoOcorrenciaToCod(Tipo);
}

QString TZEDiOcorrencia::Descricao() const
{
    return ZEDiTitulo->ZEDiBoleto->Banco.TipoOcorrenciaToDescricao(Tipo);
}

TZEDiTitulo::TZEDiTitulo(TZEDiBoleto* boleto)
    : LocalPagamento(boleto->Banco.LocalPagamento()), DataProcessamento(boleto->Agora()), ZEDiBoleto(boleto),
      ResponEnvio(boleto->Cedente.ResponEmissao == tbCliEmite ? reCedente : reBanco),
      CaracTitulo(boleto->Cedente.CaracTitulo)
{}

QString TZEDiTitulo::Identificacao() const
{
    if (!NumeroDocumento.trimmed().isEmpty())
        return NumeroDocumento.trimmed();
    if (!SeuNumero.trimmed().isEmpty())
        return SeuNumero.trimmed();
    return nossoNumero_;
}

namespace {

inline void antecipar(const void* p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p, 0, 3);
#else
    (void)p;
#endif
}

} // namespace

void TZEDiTitulo::AnteciparObjeto() const
{
    // Every line the object covers, the last one by its last byte (the object need not start a
    // line), written out as one run of requests with no loop around them.
    constexpr std::size_t kLinha = 64;
    const char* p = reinterpret_cast<const char*>(this);
#if defined(__GNUC__)
#pragma GCC unroll 64
#endif
    for (std::size_t k = 0; k < sizeof(TZEDiTitulo); k += kLinha)
        antecipar(p + k);
    antecipar(p + sizeof(TZEDiTitulo) - 1);
}

void TZEDiTitulo::AnteciparTextos() const
{
    // Asking never faults: an empty text, whose data is shared or none, is asked for as any other.
    const QString* textos[] = {&Sacado.NomeSacado,
                               &Sacado.CNPJCPF,
                               &Sacado.Logradouro,
                               &Sacado.Numero,
                               &Sacado.Complemento,
                               &Sacado.Bairro,
                               &Sacado.Cidade,
                               &Sacado.UF,
                               &Sacado.CEP,
                               &Sacado.SacadoAvalista.NomeAvalista,
                               &Sacado.SacadoAvalista.CNPJCPF,
                               &NumeroDocumento,
                               &SeuNumero,
                               &nossoNumero_,
                               &carteira_,
                               &EspecieDoc,
                               &Instrucao1,
                               &Instrucao2};
    for (const QString* t : textos)
        antecipar(t->constData());
    antecipar(Mensagem.constData());
}

QString TZEDiTitulo::NossoNumero() const
{
    const QString& web = RetornoWeb.DadosRet.TituloRet.NossoNumero;
    // A number of zeros only, of whatever width the wallet had when it was set, is no number yet.
    if (!web.isEmpty() && !nossoNumero_.isEmpty() &&
        std::all_of(nossoNumero_.cbegin(), nossoNumero_.cend(),
                    [](QChar c) { return c == QLatin1Char('0'); }))
        nossoNumero_ = web;
    return nossoNumero_;
}

void TZEDiTitulo::SetNossoNumero(const QString& valor)
{
    const QString digitos = SomenteDigitos(valor);
    const int maximo =
        ZEDiBoleto->Banco.CalcularTamMaximoNossoNumero(carteira_, digitos, ZEDiBoleto->Cedente.Convenio);
    if (digitos.size() > maximo)
        throw EZEDiBoleto(QStringLiteral("Tamanho Máximo do Nosso Número é: %1").arg(maximo));
    nossoNumero_ = PadEsquerda(digitos, maximo, QLatin1Char('0'));
}

void TZEDiTitulo::SetCarteira(const QString& valor)
{
    if (valor == carteira_)
        return;
    carteira_ = valor;
    // A bank without a wallet width keeps the wallet as given: zero-filling to no width would
    // leave nothing of it.
    const auto n = LerInteiro(valor);
    const int largura = ZEDiBoleto->Banco.TamanhoCarteira();
    if (n && *n >= 1 && largura > 0)
        carteira_ = ZerosEsquerda(*n, largura);
}

void TZEDiTitulo::SetCodigoMora(const QString& valor)
{
    if (valor == codigoMora_)
        return;
    if (valor.isEmpty() || !ZEDiBoleto->Banco.GetCodigosMoraAceitos().contains(valor))
        throw EZEDiBoleto(QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
    codigoMora_ = valor;
}

void TZEDiTitulo::SetVencimento(const QDate& valor)
{
    if (valor == vencimento_)
        return;
    vencimento_ = valor;
    AtualizarDiasProtesto();
    AtualizarDiasNegativacao();
}

void TZEDiTitulo::SetDataProtesto(const QDate& valor)
{
    if (valor == dataProtesto_)
        return;
    QDate d = valor;
    if (TipoDiasProtesto == diUteis && d.isValid())
        while (!DiaUtil(d))
            d = d.addDays(1);
    dataProtesto_ = d;
    DiasDeProtesto = 0;
    AtualizarDiasProtesto();
}

namespace {

// Keeps a date and its day count after the due date consistent: the date gives the count, or,
// without a date, the count gives the date.
void atualizarDias(const QDate& vencimento, QDate& data, int& dias, TZEDiTipoDiasInstrucao tipo)
{
    if (!vencimento.isValid())
        return;
    if (data.isValid()) {
        if (tipo == diUteis) {
            int n = 0;
            for (QDate d = vencimento.addDays(1); d <= data; d = d.addDays(1))
                if (DiaUtil(d))
                    ++n;
            dias = n;
        } else {
            dias = int(vencimento.daysTo(data));
        }
    } else if (dias > 0) {
        if (tipo == diUteis) {
            QDate d = vencimento;
            for (int i = 0; i < dias; ++i) {
                d = d.addDays(1);
                while (!DiaUtil(d))
                    d = d.addDays(1);
            }
            data = d;
        } else {
            data = vencimento.addDays(dias);
        }
    }
}

} // namespace

void TZEDiTitulo::AtualizarDiasProtesto()
{
    atualizarDias(vencimento_, dataProtesto_, DiasDeProtesto, TipoDiasProtesto);
}

void TZEDiTitulo::AtualizarDiasNegativacao()
{
    atualizarDias(vencimento_, DataNegativacao, DiasDeNegativacao, TipoDiasNegativacao);
}

void TZEDiTitulo::SetParcela(int valor)
{
    const TZEDiBoletoFCClass* fc = ZEDiBoleto->ZEDiBoletoFC();
    if (fc && fc->LayOut == lCarne && valor > totalParcelas_)
        throw EZEDiBoleto(
            QStringLiteral("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
    parcela_ = valor;
}

void TZEDiTitulo::SetTotalParcelas(int valor)
{
    const TZEDiBoletoFCClass* fc = ZEDiBoleto->ZEDiBoletoFC();
    if (fc && fc->LayOut == lCarne && valor < parcela_)
        throw EZEDiBoleto(
            QStringLiteral("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
    totalParcelas_ = valor;
}

void TZEDiTitulo::SetValorDocumento(Decimal valor)
{
    valorDocumento_ = valor.arredondado(2);
}

TZEDiBoletoPIXQRCode& TZEDiTitulo::QrCode()
{
    if (qrCode_.Emv.isEmpty()) {
        const TZEDiBoletoTituloRet& ret = RetornoWeb.DadosRet.TituloRet;
        qrCode_.Emv = ret.EMV;
        qrCode_.Url = ret.UrlPix;
        qrCode_.TxId = ret.TxId;
    }
    return qrCode_;
}

void TZEDiBoletoPIXQRCode::PIXQRCodeDinamico(const QString& url, const QString& txId,
                                             const TZEDiTitulo& titulo)
{
    if (url.isEmpty() || txId.isEmpty())
        throw EZEDiBoleto(QStringLiteral("URL e TXID é obrigatório!"));
    const TZEDiCedente& ced = titulo.ZEDiBoleto->Cedente;
    // Built with its checks on: a code the payer's bank would refuse is refused here, naming the
    // title, and the title keeps the code it had.
    QString emv;
    try {
        emv = BrCodeDinamico(ced.Nome, ced.Cidade, ced.CEP, url, txId);
    } catch (const EZEDiPixException& e) {
        throw EZEDiPixException(
            QStringLiteral("PIX do título %1: %2").arg(titulo.Identificacao(), e.Mensagem()));
    }
    Url = url;
    TxId = txId;
    Emv = emv;
}
