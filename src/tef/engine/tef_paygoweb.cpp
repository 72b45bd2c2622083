/*
 * Runs card operations through the PayGo Web library, held in api_, and turns its results into a
 * payment answer. FazerRequisicao opens a transaction and blanks the current answer;
 * ExecutarRequisicao runs it, copies the library's code=value lines into the answer and has
 * ConteudoToProperty derive the typed fields. Approved payments then go to
 * ProcessarRespostaPagamento, other operations to ProcessarResposta. Confirming and undoing take
 * the request number and virtual merchant from the current answer, so they must come before the
 * next request clears it. Initialising also settles the backup files left by an earlier run.
 */
#include "tef/engine/tef_paygoweb.h"

#include "core/business/dinheiro.h"
#include "tef/engine/tef_componente.h"
#include "tef/engine/tef_pgweb_nomes.h"
#include "tef/engine/tef_redes_paygo.h"

#include <QFile>
#include <QLocale>
#include <cmath>

namespace {

// A date of the library, DDMMYY or DDMMYYYY.
QDate DataPGWeb(const QString& texto)
{
    // Six digits get the century inserted, so "050324" is read as "05032024". Text of another
    // shape gives an invalid date, which the cancellation and instalment code tests for.
    const QString t = texto.trimmed();
    if (t.size() == 6)
        return QDate::fromString(t.left(4) + "20" + t.mid(4), "ddMMyyyy");
    return QDate::fromString(t, "ddMMyyyy");
}

QString ValorTextoPendentePGWeb(double valor)
{
    // Brazilian separators with two decimals: 1234.5 becomes "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

} // namespace

// Keeps the first six and last four digits: "1234567890123456" becomes "123456******3456". Text
// shorter than ten characters or holding anything but digits, such as a number already masked, is
// returned trimmed but otherwise whole. Exactly ten digits come back unchanged, with no asterisk
// between.
QString CartaoTruncadoPGWeb(const QString& numero)
{
    const QString t = numero.trimmed();
    int digitos = 0;
    for (const QChar c : t)
        digitos += c.isDigit() ? 1 : 0;
    if (digitos != t.size() || t.size() < 10)
        return t;
    return t.left(6) + QString(t.size() - 10, '*') + t.right(4);
}

// Gives an amount as the text of its whole cents. 12.34 is 12340000 millionths, 123400 hundredths
// of a cent and then "1234". The last division truncates, so 12.349 also gives "1234".
QString CentavosPGWeb(double valor)
{
    // Hundredths of a cent to the nearest, then the whole cents.
    return QString::number(DividirMeioAcima(Dinheiro::deDouble(valor).milionesimos(), 100) / 100);
}

// --- response

void TZEDiTEFDRespPayGoWeb::ConteudoToProperty()
{
    // Clears what an earlier reading may have left. TaxaServico is added up from two codes, so
    // reading the same content twice would double it without this reset.
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    Debito = Credito = IndicadorModoEntrada = false;
    TaxaServico = 0;
    DataHoraTransacaoCancelada = {};
    QDate dataCancelada;
    QTime horaCancelada;
    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TZEDiTEFLinha linha = Conteudo.Linha(i);
        const TZEDiTEFInformacao& v = linha.Informacao;
        // ExecutarRequisicao stores the library's results under sequence 0. Lines with another
        // sequence, and the 899 lines FazerRequisicao writes, are not library results and go to
        // the extra handler.
        if (linha.Sequencia != 0 || linha.Identificacao == 899) {
            ConteudoToPropertyExtra(linha);
            continue;
        }
        const QString texto = v.AsBinary();
        // Text that is not a number reads as 0, which sends the choices below to their defaults:
        // no card kind set, and opAvista.
        const int inteiro = texto.trimmed().toInt();
        switch (linha.Identificacao) {
        case PWINFO_POSID:
            TextoAdicional1 = texto;
            break;
        case PWINFO_TOTAMNT:
            ValorTotal = v.AsFloat();
            break;
        case PWINFO_CURRENCY:
            Moeda = ISO4217ParaMoeda(inteiro);
            break;
        case PWINFO_FISCALREF:
            DocumentoVinculado = texto;
            break;
        case PWINFO_CARDTYPE:
            Credito = inteiro == 1;
            Debito = inteiro == 2;
            Voucher = inteiro == 4;
            break;
        case 42: // PWINFO_PRODUCTNAME
            Instituicao = texto;
            break;
        case 49: // PWINFO_DATETIME
            DataHoraTransacaoLocal = v.AsTimeStampSQL();
            break;
        case PWINFO_REQNUM:
            // Kept as a number because confirming, undoing and cancelling send it back as the
            // request number.
            NumeroLoteTransacao = texto.trimmed().toLongLong();
            NSUAdicional = texto;
            break;
        case PWINFO_AUTHSYST:
            Rede = texto;
            if (!texto.trimmed().isEmpty())
                if (const TZEDiTEFPayGoRede* rede =
                        TabelaRedesPayGo().BuscarPorNomePayGoWeb(texto.trimmed())) {
                    // The network's name fills the brand while it is empty, as code 75 does. Code
                    // 196 assigns it outright, so that name wins in whatever order the lines come.
                    if (NFCeSAT.Bandeira.isEmpty())
                        NFCeSAT.Bandeira = rede->NomePayGoWeb;
                    NFCeSAT.CNPJCredenciadora = rede->CNPJ;
                    NFCeSAT.CodCredenciadora = rede->CodigoSATTexto();
                }
            break;
        case PWINFO_VIRTMERCH:
            TextoAdicional2 = texto;
            break;
        case PWINFO_FINTYPE:
            // 2 and 4 are both instalments, told apart by ParceladoPor below. A value not listed
            // here counts as paid at once.
            TipoOperacao = inteiro == 2 || inteiro == 4 ? opParcelado
                           : inteiro == 8               ? opPreDatado
                           : inteiro == 16              ? opOutras
                                                        : opAvista;
            ParceladoPor = inteiro == 2 ? pcModo1 : inteiro == 4 ? pcModo2 : pcNenhum;
            break;
        case 61: // PWINFO_INSTALLMDATE
            DataPreDatado = DataPGWeb(texto);
            break;
        case PWINFO_CNFREQ:
            Confirmar = texto.trimmed() == "1";
            break;
        case PWINFO_AUTLOCREF:
            Finalizacao = texto;
            break;
        case PWINFO_AUTEXTREF:
            // One reference serves three fields: the NSU used for settling and cancelling, an
            // additional text, and the authorisation of the fiscal card group.
            NSU = texto;
            TextoAdicional6 = texto;
            NFCeSAT.Autorizacao = texto;
            break;
        case 70: // PWINFO_AUTHCODE
            CodigoAutorizacaoTransacao = texto;
            break;
        case 72: // PWINFO_AUTDATETIME
            DataHoraTransacaoHost = v.AsTimeStampSQL();
            break;
        case 73: // PWINFO_DISCOUNTAMT
            Desconto = v.AsFloat();
            break;
        case 74: // PWINFO_CASHBACKAMT
            Saque = v.AsFloat();
            break;
        case 75: // PWINFO_CARDNAME
            CodigoBandeira = texto;
            if (NFCeSAT.Bandeira.isEmpty())
                NFCeSAT.Bandeira = texto;
            break;
        case 77: // PWINFO_BOARDINGTAX
        case 78: // PWINFO_TIPAMOUNT
            // Added, not assigned, because an answer can carry both codes: a boarding tax of 3.00
            // and a tip of 2.00 give 5.00.
            TaxaServico += v.AsFloat();
            break;
        case PWINFO_TRNORIGDATE:
            // Date and time of the cancelled transaction arrive in separate lines, so both are
            // held until the loop ends.
            dataCancelada = DataPGWeb(texto);
            break;
        case PWINFO_TRNORIGNSU:
            NSUTransacaoCancelada = texto;
            break;
        case PWINFO_TRNORIGAMNT:
            ValorOriginal = v.AsFloat();
            break;
        case PWINFO_TRNORIGTIME:
            horaCancelada = QTime::fromString(texto.trimmed(), "HHmmss");
            break;
        case 192: // PWINFO_CARDENTMODE
            IndicadorModoEntrada = inteiro == 1 || inteiro == 256;
            break;
        case PWINFO_CARDEXPDATE:
            NFCeSAT.DataExpiracao = texto;
            break;
        case 196: // PWINFO_CARDNAMESTD
            NomeAdministradora = texto;
            NFCeSAT.Bandeira = texto;
            break;
        case 7992: // PWINFO_CHOLDERNAME
            NFCeSAT.DonoCartao = texto;
            break;
        case PWINFO_AUTHPOSQRCODE:
            TextoAdicional3 = texto;
            break;
        case 48910: // PWINFO_DATETIMERCPT
            DataHoraTransacaoComprovante = v.AsTimeStampSQL();
            break;
        default:
            ConteudoToPropertyExtra(linha);
            break;
        }
    }
    // One half is enough: a missing date becomes 30 December 1899 and a missing time midnight.
    // With neither, the field stays empty as reset above.
    if (dataCancelada.isValid() || horaCancelada.isValid())
        DataHoraTransacaoCancelada = QDateTime(dataCancelada.isValid() ? dataCancelada : QDate(1899, 12, 30),
                                               horaCancelada.isValid() ? horaCancelada : QTime(0, 0));

    auto valor = [this](std::uint16_t id) { return Conteudo.LeInformacao(id, 0).AsBinary(); };
    // The first source with a value wins, and a number already present is kept. The full card
    // number is tried first and is truncated before it is stored.
    for (const std::uint16_t id : {PWINFO_CARDFULLPAN, std::uint16_t(8002), std::uint16_t(200)})
        if (CartaoMascarado.isEmpty())
            AtribuirCartaoMascarado(id == PWINFO_CARDFULLPAN ? CartaoTruncadoPGWeb(valor(id)) : valor(id));

    // Receipts: 1 the customer's, 2 the merchant's, 3 both.
    QString modo = valor(244).trimmed();
    if (modo.isEmpty())
        modo = "3";
    // A receipt the results do not carry reads as a blank: it has no line to print, so the
    // answer prints no empty report or receipt.
    const auto linhas = [](const QString& texto) {
        return texto.trimmed().isEmpty() ? QStringList{} : LinhasTextoTef(texto);
    };
    const QString completo = valor(82), lojista = valor(83);
    const bool viaCliente = modo == "1" || modo == "3";
    // A merchant text of its own makes the merchant copy due even when the mode names the
    // customer's alone. Without that text the full receipt is used.
    const bool viaLoja = modo == "2" || modo == "3" || !lojista.trimmed().isEmpty();
    if (viaLoja)
        ImagemComprovante2aVia = linhas(!lojista.trimmed().isEmpty() ? lojista : completo);
    if (viaCliente) {
        const QString reduzido = valor(85), cliente = valor(84);
        // The customer's copy is looked for in three steps: the kind asked for, the other kind,
        // then the full receipt.
        QString via = ViaClienteReduzida ? reduzido : cliente;
        if (via.trimmed().isEmpty())
            via = ViaClienteReduzida ? cliente : reduzido;
        if (via.trimmed().isEmpty())
            via = completo;
        ImagemComprovante1aVia = linhas(via);
    }
    QtdLinhasComprovante = int(std::max(ImagemComprovante1aVia.size(), ImagemComprovante2aVia.size()));

    // Instalments, worked to the cent.
    Parcelas.clear();
    QtdParcelas = QuantidadeLinhasTef(valor(PWINFO_INSTALLMENTS).trimmed().toInt());
    if (QtdParcelas > 0) {
        QDate vencimento = DataPGWeb(valor(61));
        // Without a usable first due date, the first instalment falls thirty days after the local
        // date of the transaction.
        if (!vencimento.isValid())
            vencimento = DataHoraTransacaoLocal.date().addDays(30);
        double regular = Conteudo.LeInformacao(80, 0).AsFloat();
        const Dinheiro total = Dinheiro::deDouble(ValorTotal);
        // A share the library does not give is worked out from the total, and a missing first
        // share takes the regular one.
        if (regular == 0)
            regular = ParteParcelaTef(total, QtdParcelas).paraDouble();
        double primeira = Conteudo.LeInformacao(79, 0).AsFloat();
        if (primeira == 0)
            primeira = regular;
        Dinheiro soma;
        for (int n = 1; n <= QtdParcelas; ++n) {
            TZEDiTEFRespParcela p;
            // Due dates are thirty days apart, not calendar months: the third instalment falls
            // sixty days after the first.
            p.Vencimento = vencimento.addDays(30 * (n - 1));
            p.NSUParcela = NSU;
            // The last instalment takes what is left, so the sum meets the total: 100.00 in three
            // with a share of 33.33 gives 33.33, 33.33 and 33.34. The last is tested before the
            // first, so a single instalment carries the whole total.
            p.Valor = n == QtdParcelas ? ArredondarCentavos(total - soma).paraDouble()
                      : n == 1         ? primeira
                                       : regular;
            soma += Dinheiro::deDouble(p.Valor);
            Parcelas.push_back(p);
        }
    }
    // Code 61 also gives the first due date of instalments, so the date the loop stored is dropped
    // unless the sale is pre-dated.
    if (TipoOperacao != opPreDatado)
        DataPreDatado = {};
    // An answer that carries a PWINFO_AUTHPOSQRCODE text is marked for confirmation whatever
    // PWINFO_CNFREQ said. Without the flag, the argument-free CNF and NCN would pass it by.
    Confirmar = Confirmar || !TextoAdicional3.isEmpty();
    // Approval needs a result line that is present and reads "0"; an answer with no result line
    // counts as refused.
    Sucesso = Conteudo.AchaLinha(PWINFO_RET, 0) >= 0 &&
              Conteudo.LeInformacao(PWINFO_RET, 0).AsString.trimmed() == "0";
    const QString cancelamento = valor(PWINFO_CNCDSPMSG);
    TextoEspecialOperador =
        Sucesso || cancelamento.trimmed().isEmpty() ? valor(PWINFO_RESULTMSG) : cancelamento;
    // For this product and network the NSU stands in for a missing authorisation code. CNC sends
    // the original authorisation when there is one, so the substitute goes along in a later
    // cancellation.
    if (CodigoAutorizacaoTransacao.isEmpty() && Instituicao.toUpper() == "BANRICOMPRAS" &&
        Rede.toUpper() == "VERO")
        CodigoAutorizacaoTransacao = NSU;
    // A blank message gets a fixed text, so the operator has something to read; otherwise one
    // leading carriage return is dropped.
    if (TextoEspecialOperador.trimmed().isEmpty())
        TextoEspecialOperador = "TRANSACAO FINALIZADA";
    else if (TextoEspecialOperador.startsWith('\r'))
        TextoEspecialOperador.remove(0, 1);
}

// --- gateway

TZEDiTEFDPayGoWeb::TZEDiTEFDPayGoWeb(TZEDiTEFD& dono) : TZEDiTEFDClass(dono, gpPayGoWeb, "PayGoWeb")
{
    // The callbacks capture this, which the base's ban on copying keeps pointing at the right
    // object.
    api_.OnGravarLog = [this](const QString& linha) { GravarLog(linha); };
    // The status comes by reference, so the decision taken in TratarTransacaoPendente goes back to
    // the library through it.
    api_.OnTransacaoPendente = [this](std::uint32_t& status, const QString&, const QString&,
                                      const QString& extRef, const QString&, const QString& authSyst) {
        TratarTransacaoPendente(status, extRef, authSyst);
    };
    api_.OnExibeQRCode = [this](const QString& dados) { dono_.DoExibeQRCode(dados); };
    auto resp = std::make_unique<TZEDiTEFDRespPayGoWeb>();
    resp->TipoGP = gpPayGoWeb;
    SetResp(std::move(resp));
}

void TZEDiTEFDPayGoWeb::Inicializar()
{
    if (inicializado_)
        return;
    // Identity and abilities are copied here, so a later change to the component's settings does
    // not reach api_ until this runs again.
    api_.SetSoftwareHouse(dono_.Identificacao.SoftwareHouse);
    api_.SetNomeAplicacao(dono_.Identificacao.NomeAplicacao);
    api_.SetVersaoAplicacao(dono_.Identificacao.VersaoAplicacao);
    api_.SuportaDesconto = dono_.SuportaDesconto;
    api_.SuportaSaque = dono_.SuportaSaque;
    api_.ImprimirViaClienteReduzida = dono_.ImprimirViaClienteReduzida;
    // Has to precede the settling of pending transactions below, which already sends confirmations
    // and undos through api_.
    api_.SetInicializada(true);
    GravarLog(Name() + " Inicializado " + Name());
    VerificarTransacoesPendentesClass(true);
    // Set after the settling: if that throws, the gateway stays uninitialised and the next call
    // tries again.
    inicializado_ = true;
}

void TZEDiTEFDPayGoWeb::DesInicializar()
{
    api_.SetInicializada(false);
    TZEDiTEFDClass::DesInicializar();
}

void TZEDiTEFDPayGoWeb::AtivarGP()
{
    // This gateway works through a library and has no program to start, so the request is refused
    // with an error.
    throw EZEDiTEFDErro("AtivarGP não se aplica a " + Name());
}

// Opens the transaction and prepares the answer but does not run it; ExecutarRequisicao has to
// follow. The document is taken by value because it may be replaced further down.
void TZEDiTEFDPayGoWeb::FazerRequisicao(std::uint8_t operacao, const QString& header, double valor,
                                        QString documentoVinculado, int moeda, const QStringList& parametros)
{
    GravarLog("FazerRequisicao: Oper:" + NomePWOPER(operacao) + ", Header:" + header +
              ", Valor:" + QString::number(valor, 'g', 15) + ", Documento:" + documentoVinculado);
    // Earlier cards are confirmed while the current answer still holds their data, which the Clear
    // below wipes.
    if (TransacaoEPagamento(header) && dono_.MultiplosCartoes())
        ConfirmarTransacoesAnteriores();
    Req.Header = header;
    Req.DocumentoVinculado = documentoVinculado;
    Req.ValorTotal = valor;
    QStringList lista;
    // A zero amount, as in ATV and ADM, sends neither amount nor currency. 12.34 goes out as a
    // total of 1234 with exponent 2.
    if (valor > 0)
        lista << QString::number(PWINFO_CURREXP) + "=2"
              << QString::number(PWINFO_TOTAMNT) + "=" + CentavosPGWeb(valor)
              << QString::number(PWINFO_CURRENCY) + "=" + QString::number(MoedaParaISO4217(moeda));
    if (!documentoVinculado.isEmpty())
        lista << QString::number(PWINFO_FISCALREF) + "=" + documentoVinculado.trimmed();
    lista << parametros;
    api_.IniciarNovaTransacao(operacao, lista);
    // Cleared after the list is built and handed over: CNC without arguments passes references
    // into this same answer, and their values are already copied by now.
    Resp().Clear();
    ++ultimoID_;
    // The request number stands in for a missing document in the answer alone; the library was
    // already given its list, without a fiscal reference.
    if (documentoVinculado.isEmpty())
        documentoVinculado = QString::number(ultimoID_);
    Resp().Conteudo.GravaInformacao(899, 100, header);
    Resp().Conteudo.GravaInformacao(899, 101, QString::number(ultimoID_));
    Resp().Conteudo.GravaInformacao(899, 102, documentoVinculado);
    Resp().TipoGP = Tipo();
}

bool TZEDiTEFDPayGoWeb::ExecutarRequisicao()
{
    bool ok = false;
    // Runs after success, refusal and exception alike, so the answer holds what the library
    // reported in each case, including the message for the operator.
    auto copiar = [this] {
        // Results are fetched here when the execution left none behind.
        if (api_.DadosDaTransacao().isEmpty())
            api_.ObterDadosDaTransacao();
        for (const QString& linha : api_.DadosDaTransacao()) {
            // Splits at the first equals sign, so a value may contain others: "82=A=B" is code 82
            // with "A=B". Lines without a code before the sign are skipped.
            const qsizetype igual = linha.indexOf('=');
            if (igual <= 0)
                continue;
            bool numero = false;
            const int codigo = linha.left(igual).toInt(&numero);
            // A password the library hands back is of no use to the answer, which goes to a
            // backup file.
            if (!numero || codigo < 0 || codigo > 0xFFFF || SenhaPGWeb(quint16(codigo)))
                continue;
            // The full card number is kept as its first six and last four digits: the answer
            // goes to a backup file and to the pending list, and needs no more than that.
            const QString valor = linha.mid(igual + 1);
            Resp().Conteudo.GravaInformacao(
                quint16(codigo), 0, codigo == PWINFO_CARDFULLPAN ? CartaoTruncadoPGWeb(valor) : valor);
        }
        // Must be set before the fields are derived, since ConteudoToProperty chooses the
        // customer's receipt by it.
        Resp().ViaClienteReduzida = dono_.ImprimirViaClienteReduzida;
        Resp().ConteudoToProperty();
    };
    try {
        ok = api_.ExecutarTransacao();
    } catch (...) {
        // The results are copied before the exception goes on to the caller, who can then still
        // read the answer.
        copiar();
        throw;
    }
    copiar();
    return ok;
}

void TZEDiTEFDPayGoWeb::ATV()
{
    FazerRequisicao(OperacaoATV, "ATV", 0, {}, 0);
    if (ExecutarRequisicao())
        ProcessarResposta();
}

bool TZEDiTEFDPayGoWeb::ADM()
{
    FazerRequisicao(OperacaoADM, "ADM", 0, {}, 0);
    const bool ok = ExecutarRequisicao();
    if (ok)
        ProcessarResposta();
    return ok;
}

bool TZEDiTEFDPayGoWeb::ExecutarPagamento(std::uint8_t operacao, const QString& header, double valor,
                                          const QString& indiceECF, const QString& documentoVinculado,
                                          int moeda)
{
    // The payment check applies to a stated amount; a request for zero goes straight to the
    // library.
    if (valor != 0)
        VerificarTransacaoPagamento(valor);
    FazerRequisicao(operacao, header, valor, documentoVinculado, moeda);
    // A refusal returns before ProcessarRespostaPagamento, so nothing is registered as paid.
    if (!ExecutarRequisicao())
        return false;
    return ProcessarRespostaPagamento(indiceECF, valor);
}

bool TZEDiTEFDPayGoWeb::CRT(double valor, const QString& indiceECF, const QString& documentoVinculado,
                            int moeda)
{
    return ExecutarPagamento(OperacaoCRT, "CRT", valor, indiceECF, documentoVinculado, moeda);
}

// The cheque's own data is not passed on: the request carries the amount and the document, as in a
// card payment.
bool TZEDiTEFDPayGoWeb::CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
                            const TZEDiTEFDCheque&)
{
    return ExecutarPagamento(OperacaoCHQ, "CHQ", valor, indiceECF, documentoVinculado, 0);
}

bool TZEDiTEFDPayGoWeb::PRE(double valor, const QString& documentoVinculado, int moeda)
{
    FazerRequisicao(OperacaoPRE, "PRE", valor, documentoVinculado, moeda);
    const bool ok = ExecutarRequisicao();
    if (ok)
        ProcessarResposta();
    return ok;
}

bool TZEDiTEFDPayGoWeb::CNC()
{
    const TZEDiTEFDResp& r = Resp();
    // Passing the current answer's own fields makes the comparison in the other overload match, so
    // the cancellation also carries the references kept in that answer.
    return CNC(r.Rede, r.NSU, r.DataHoraTransacaoLocal, r.ValorTotal, r.CodigoAutorizacaoTransacao);
}

bool TZEDiTEFDPayGoWeb::CNC(const QString& rede, const QString& nsu, const QDateTime& dataHora, double valor,
                            const QString& codigoAutorizacao)
{
    QStringList p{QString::number(PWINFO_AUTHSYST) + "=" + rede,
                  QString::number(PWINFO_TRNORIGNSU) + "=" + nsu,
                  QString::number(PWINFO_TRNORIGDATE) + "=" + dataHora.toString("ddMMyy"),
                  QString::number(PWINFO_TRNORIGTIME) + "=" + dataHora.toString("HHmmss"),
                  QString::number(PWINFO_TRNORIGAMNT) + "=" + CentavosPGWeb(valor)};
    if (!codigoAutorizacao.isEmpty())
        p << QString::number(PWINFO_TRNORIGAUTH) + "=" + codigoAutorizacao
          << QString::number(PWINFO_TRNORIGAUTHCODE) + "=" + codigoAutorizacao;
    TZEDiTEFDResp& r = Resp();
    // The local reference, request number and original card data are known when the current answer
    // is the very transaction being cancelled. Network, NSU, amount and time must all be equal,
    // with the amount compared exactly; otherwise the cancellation goes without them.
    if (r.Rede == rede && r.NSU == nsu && r.ValorTotal == valor && r.DataHoraTransacaoLocal == dataHora) {
        p << QString::number(PWINFO_TRNORIGLOCREF) + "=" + r.Finalizacao
          << QString::number(PWINFO_TRNORIGREQNUM) + "=" + QString::number(r.NumeroLoteTransacao);
        for (const std::uint16_t id :
             {PWINFO_CARDTYPE, PWINFO_VIRTMERCH, PWINFO_AUTMERCHID, PWINFO_FINTYPE}) {
            const QString v = r.Conteudo.LeInformacao(id, 0).AsString;
            // Blank values are left out of the request instead of being sent empty.
            if (!v.trimmed().isEmpty())
                p << QString::number(id) + "=" + v;
        }
    }
    FazerRequisicao(OperacaoCNC, "CNC", valor, {}, 0, p);
    const bool ok = ExecutarRequisicao();
    if (ok)
        ProcessarResposta();
    return ok;
}

void TZEDiTEFDPayGoWeb::Confirmar(std::uint32_t status, const QString& rede, const QString& nsu,
                                  const QString& finalizacao)
{
    // The request number and virtual merchant come from the current answer, whatever the
    // arguments name: with several cards each is confirmed before the next one starts.
    const TZEDiTEFDResp& r = Resp();
    api_.ConfirmarOuDesfazer(status, QString::number(r.NumeroLoteTransacao), finalizacao, nsu,
                             r.TextoAdicional2, rede);
}

void TZEDiTEFDPayGoWeb::CNF(const QString& rede, const QString& nsu, const QString& finalizacao,
                            const QString&)
{
    Confirmar(PWCNF_CNF_AUTO, rede, nsu, finalizacao);
}

void TZEDiTEFDPayGoWeb::NCN(const QString& rede, const QString& nsu, const QString& finalizacao, double,
                            const QString&)
{
    Confirmar(PWCNF_REV_FISC_AUT, rede, nsu, finalizacao);
}

void TZEDiTEFDPayGoWeb::CNF()
{
    // An answer that asks for no confirmation is left alone, here and in NCN below. The overloads
    // with arguments make no such check.
    if (Resp().Confirmar)
        CNF(Resp().Rede, Resp().NSU, Resp().Finalizacao, Resp().DocumentoVinculado);
}

void TZEDiTEFDPayGoWeb::NCN()
{
    if (Resp().Confirmar)
        NCN(Resp().Rede, Resp().NSU, Resp().Finalizacao, Resp().ValorTotal, Resp().DocumentoVinculado);
}

bool TZEDiTEFDPayGoWeb::CDP(const QString& entidadeCliente, QString& resposta)
{
    bool numero = false;
    // Letters map to capture kinds: "F" to 7, "X" to 3 and "J" to 13. Other text is taken as the
    // number of a kind, and text that is not a number becomes 0.
    int tipo = entidadeCliente == "F" ? 7 : entidadeCliente == "X" ? 3 : entidadeCliente == "J" ? 13 : 0;
    if (tipo == 0) {
        tipo = entidadeCliente.toInt(&numero);
        if (!numero)
            tipo = 0;
    }
    struct Faixa
    {
        int de, ate, minimo, maximo;
    };
    // Each row holds a range of kinds and their minimum and maximum lengths: "F" is kind 7, in the
    // row 7 to 8, and asks for exactly 11. Kind 0 or one above 14 fits no row and ends in the
    // exception.
    static const Faixa faixas[] = {{1, 2, 2, 2},   {3, 4, 8, 9},   {5, 6, 10, 11}, {7, 8, 11, 11},
                                   {9, 10, 5, 11}, {11, 11, 4, 4}, {12, 12, 3, 5}, {13, 14, 14, 14}};
    for (const Faixa& f : faixas)
        if (tipo >= f.de && tipo <= f.ate) {
            resposta = api_.CapturarNoPinPad(std::uint16_t(tipo), std::uint8_t(f.minimo),
                                             std::uint8_t(f.maximo), 30);
            // An empty text means nothing was captured, and is reported as failure.
            return !resposta.isEmpty();
        }
    throw EZEDiTEFDErro(
        QString("Captura Tipo: %1 não suportada por: %2").arg(entidadeCliente, "TZEDiTEFDPayGoWeb"));
}

void TZEDiTEFDPayGoWeb::ExibirMensagemPinPad(const QString& mensagem)
{
    api_.MostrarNoPinPad(mensagem);
}

void TZEDiTEFDPayGoWeb::TratarTransacaoPendente(std::uint32_t& status, const QString& extRef,
                                                const QString& authSyst)
{
    // The configured choice is the starting point; the handler, when there is one, receives it
    // with a text naming the network and the NSU.
    status = api_.ConfirmarTransacoesPendentes ? PWCNF_CNF_MANU_AUT : PWCNF_REV_MANU_AUT;
    if (OnAvaliarTransacaoPendente)
        OnAvaliarTransacaoPendente(
            status, QString("Transação Pendente.\r\n%1\r\nNSU: %2").arg(authSyst, extRef), Resp());
}

void TZEDiTEFDPayGoWeb::VerificarTransacoesPendentesClass(bool)
{
    // Goes before the backup folder is listed, so cards already confirmed at closing are gone from
    // it and cannot be undone by the loop below.
    LiquidarConfirmadasNoFechamento();
    dono_.RespostasPendentes.Clear();
    TZEDiTEFDRespPayGoWeb lida;
    const QStringList arquivos = ArquivosBackupParaAcerto(lida);
    TZEDiTEFDRespostasPendentes confirmadas;
    std::vector<std::unique_ptr<TZEDiTEFDResp>> desfeitas;
    QString textoConfirmadas, textoDesfeitas;
    for (const QString& arquivo : arquivos) {
        // The list was taken before the loop, so a file that has disappeared since is passed over.
        if (!QFile::exists(arquivo))
            continue;
        // Read into the current answer because the handler and the argument-free CNC below both
        // work on it.
        Resp().LeArquivo(arquivo);
        if (Resp().Confirmar) {
            // A card held for a sale that never posted is undone: confirming it would charge the
            // customer for a sale the shop has no record of.
            std::uint32_t status = api_.ConfirmarTransacoesPendentes && !Resp().AprovacaoRetida()
                                       ? PWCNF_CNF_MANU_AUT
                                       : PWCNF_REV_PWR_AUT;
            if (OnAvaliarTransacaoPendente) {
                const TZEDiTEFDResp& r = Resp();
                OnAvaliarTransacaoPendente(
                    status,
                    QString("Transação Pendente.\r\n%1\r\nR$ %2\r\n%3\r\nNSU: %4 - Autorização: %5")
                        .arg(r.DataHoraTransacaoLocal.toString("dd/MM/yyyy HH:mm:ss"),
                             ValorTextoPendentePGWeb(r.ValorTotal), r.Rede, r.NSU,
                             r.CodigoAutorizacaoTransacao),
                    Resp());
            }
            // Worked out after the handler, so that a status it changed decides which list the
            // transaction joins.
            bool confirmada = status == PWCNF_CNF_AUTO || status == PWCNF_CNF_MANU_AUT;
            // Copied before CNC can run, since a cancellation clears the current answer and fills
            // it with its own result.
            auto copia = std::make_unique<TZEDiTEFDRespPayGoWeb>();
            copia->Assign(Resp());
            copia->TipoGP = Tipo();
            // When no confirmation was sent yet, the status goes to the library directly. When one
            // was, keeping the payment needs no call, while undoing it takes a cancellation; if
            // that is refused the charge stands, so the transaction is listed as confirmed.
            if (!Resp().CNFEnviado)
                api_.ConfirmarOuDesfazer(status, QString::number(copia->NumeroLoteTransacao),
                                         copia->Finalizacao, copia->NSU, copia->TextoAdicional2, copia->Rede);
            else if (!confirmada && !CNC())
                confirmada = true;
            QString& texto = confirmada ? textoConfirmadas : textoDesfeitas;
            // A transaction without NSU still joins its list but adds no line to the operator's
            // message.
            if (!copia->NSU.trimmed().isEmpty())
                texto += copia->NSU + TefCRLF;
            if (confirmada)
                confirmadas.Add(std::move(copia));
            else
                desfeitas.push_back(std::move(copia));
        }
        // Deleted after the settling, so an exception on the way leaves the file for the next
        // start. Answers that ask for no confirmation have nothing to settle and their files go
        // too.
        ApagarArquivo(arquivo);
    }
    if (confirmadas.Count() > 0) {
        // The handler records the cards; their receipts were never printed, so the operator is
        // told to reprint them whether a handler took the list or not.
        if (dono_.OnDepoisConfirmarTransacoes)
            dono_.OnDepoisConfirmarTransacoes(confirmadas);
        if (!textoConfirmadas.isEmpty())
            dono_.DoExibeMsg(opmOK, "Transação TEF Confirmada.\r\nFavor reimprimir último Comprovante.\r\n" +
                                        textoConfirmadas);
    }
    if (!desfeitas.empty()) {
        // A handler for undone transactions replaces the message to the operator, unlike the
        // confirmed case above, where both can happen.
        if (dono_.OnDepoisCancelarTransacoes)
            dono_.OnDepoisCancelarTransacoes(desfeitas);
        else if (!textoDesfeitas.isEmpty())
            dono_.DoExibeMsg(opmOK, "Transação TEF Cancelada.\r\n" + textoDesfeitas);
    }
}
