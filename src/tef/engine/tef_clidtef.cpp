/*
 * Runs card transactions through a client library bound by name, and turns the receipt file and
 * the logs it leaves into numbered response lines. TransacaoDPOS picks the library function by
 * transaction kind, raises on a nonzero result, then either prints the receipt at once or fills
 * Resp for the payment processing in CRT and CHQ. FinalizacaoDPOS confirms a payment afterwards
 * and, when told to, closes the library's transaction. Inicializar must come first, because it
 * loads and starts the library. ConteudoToProperty reads the lines built by MontarRespostaDTEF
 * back into fields.
 */
#include "tef/engine/tef_clidtef.h"

#include "core/business/dinheiro.h"
#include "tef/engine/tef_clisitef_resposta.h"

#include "tef/engine/tef_componente.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace {

// The library's functions in the order they are bound.
enum FuncaoDPOS {
    // The values are indexes into NomesFuncoes(), so a new entry has to go at the same position in
    // both lists: fnQRCode is 9 and nomes[9] is "TransacaoQRCode". With a shifted entry the
    // pointer of one function would be cast to the signature of another, which is undefined
    // behaviour when called.
    fnIdentificacao,
    fnResgatePremio,
    fnRecargaCelular,
    fnCheque,
    fnCredito,
    fnConfirmaCredito,
    fnDebito,
    fnConfirmaDebito,
    fnVoucher,
    fnQRCode,
    fnConfirmaVoucher,
    fnFrota,
    fnConfirmaFrota,
    fnCancelamento,
    fnPreAutorizacao,
    fnConsultaParcelas,
    fnResumoVendas,
    fnReimpressao,
    fnConfirmaCartao,
    fnFinalizaTransacao,
    fnObtemLog,
    fnInicializa,
    fnFinaliza,
    fnEspecial,
    fnCancelamentoCompleta,
};

// The receipt file is named by the control number, which a cancellation gets back from the
// library: one that holds a path is refused, so the file read and removed is always one of the
// receipts folder.
QString NomeCupom(const QString& controle, const QString& terminal)
{
    // Both separators are tested because Windows accepts either one in a path.
    if (controle.contains('/') || controle.contains('\\'))
        throw EZEDiTEFDErro("Número de controle inválido devolvido pelo D-TEF: " + controle);
    // Control number "123456" with terminal "001" gives "123456.001".
    return controle + "." + terminal;
}

using FnSemArgumentos = int (*)();
using FnTexto = int (*)(const char*);
using FnTexto2 = int (*)(const char*, const char*);
using FnTexto3 = int (*)(const char*, const char*, const char*);
using FnTexto4 = int (*)(const char*, const char*, const char*, const char*);
using FnTexto7 = int (*)(const char*, const char*, const char*, const char*, const char*, const char*,
                         const char*);
using FnBuffer = int (*)(char*);
using FnCancelamentoCompleta = int (*)(char*, char*, char*, const char*, const char*);

// Reads up to the first zero byte or `tamanho` bytes, whichever comes first, so a buffer the
// library filled to the brim without a terminator is not read past its end.
QString TextoDoBuffer(const char* buffer, int tamanho)
{
    return QString::fromLatin1(buffer, int(qstrnlen(buffer, uint(tamanho))));
}

// A character position of the library's log, 1-based as its layout is given.
QString PosicaoLog(const QString& log, int posicao, int tamanho)
{
    // Position 11 with length 3 reads indexes 10 to 12. A log shorter than that gives a short or
    // empty text instead of an error, so a numeric field that is missing is noticed in
    // NumeroDoLogDTEF.
    return log.mid(posicao - 1, tamanho);
}

// A number of the log written back plainly ("000000001050" -> "1050"); a log that does not hold
// one stops the response (the transaction then stays open in the library).
double NumeroDoLogDTEF(const QString& texto)
{
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        throw EZEDiTEFErro("'" + texto + "' is not a valid floating point value");
    return valor;
}

// Fifteen significant digits are enough for the 12-character log fields to come out whole and
// without an exponent.
QString NumeroSimples(double valor)
{
    return QString::number(valor, 'g', 15);
}

// Paired by index with TiposAdministrativosDTEF: "Reimpressão" is item 2 here and kind 7 there.
// The two lists must keep the same length and order.
const QStringList OpcoesAdministrativasDTEF{
    "Cancelamento",       "Consulta de Parcelas",    "Reimpressão", "Resumo das Vendas", "Resgate de Prêmios",
    "Recarga de Celular", "Cancelamento via Qr Code"};
// These numbers are the case labels of the switch in TransacaoDPOS.
constexpr int TiposAdministrativosDTEF[] = {6, 9, 7, 8, 11, 12, 14};

bool TipoEntre(int tipo, std::initializer_list<int> tipos)
{
    return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
}
} // namespace

// --- response

void TZEDiTEFDRespCliDTEF::ConteudoToProperty()
{
    ValorTotal = 0;
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    // Lines are applied in stored order, so for the fields assigned here a later line with the
    // same identification replaces the earlier one.
    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TZEDiTEFLinha linha = Conteudo.Linha(i);
        const TZEDiTEFInformacao& v = linha.Informacao;
        const QString texto = v.AsBinary();
        switch (linha.Identificacao) {
        case 100:
            ModalidadePagto = texto;
            break;
        case 105:
            DataHoraTransacaoComprovante = v.AsTimeStampSQL();
            DataHoraTransacaoHost = DataHoraTransacaoComprovante;
            break;
        case 121:
        case 122: {
            // MontarRespostaDTEF ends each receipt line with a break, so the split leaves one
            // empty item at the end: "A\r\nB\r\n" gives A, B and "". Just that one is dropped,
            // which keeps blank lines that belong to the receipt, and an empty text ends up as an
            // empty list.
            QString t = texto;
            t.replace("\r\n", "\n");
            QStringList linhas = t.split('\n');
            if (!linhas.isEmpty() && linhas.last().isEmpty())
                linhas.removeLast();
            (linha.Identificacao == 121 ? ImagemComprovante1aVia : ImagemComprovante2aVia) = linhas;
            break;
        }
        case 123:
        case 124:
            break;
        case 125:
            DadoAdicional3 = texto;
            break;
        case 126:
            // This piece comes from the log as text, and one that is not a number raises and ends
            // the reading of the response.
            ValorAdicional = NumeroDoLogDTEF(texto);
            break;
        case 127:
            DadoAdicional1 = texto;
            break;
        case 128:
            DadoAdicional2 = texto;
            break;
        case 133:
            CodigoAutorizacaoTransacao = v.AsString;
            break;
        case 134:
            NSU = v.AsString;
            break;
        case 135:
            Desconto = v.AsFloat();
            ValorTotal -= Desconto;
            break;
        case 140:
            NFCeSAT.CNPJCredenciadora = v.AsString;
            break;
        default:
            // The shared reader gets the first try; a line it does not take goes on to
            // ConteudoToPropertyExtra.
            if (!LerCampoComumBibliotecaTef(*this, linha))
                ConteudoToPropertyExtra(linha);
            break;
        }
    }
    Parcelas.clear();
    for (int n = 1; n <= QtdParcelas; ++n)
        Parcelas.push_back({Conteudo.LeInformacao(141, quint16(n)).AsDate(),
                            Conteudo.LeInformacao(142, quint16(n)).AsFloat(), QString()});
}

// --- gateway

TZEDiTEFDCliDTEF::TZEDiTEFDCliDTEF(TZEDiTEFD& dono)
    : TZEDiTEFDClassProgramaProprio(dono, gpCliDTEF, "CliDTEF"), biblioteca_(NomeBiblioteca(), NomesFuncoes())
{
    // Requests and answers travel through library calls here, so the paths of the file exchange
    // and the program name are left empty.
    SetArqReq({});
    SetArqResp({});
    SetArqSTS({});
    SetArqTemp({});
    SetGPExeName({});
    // The kind is set before the move, since `resp` is null afterwards.
    auto resp = std::make_unique<TZEDiTEFDRespCliDTEF>();
    resp->TipoGP = gpCliDTEF;
    SetResp(std::move(resp));
}

// The list is a function-local static built on the first call, so the references callers keep to
// it stay valid while the program runs.
const QStringList& TZEDiTEFDCliDTEF::NomesFuncoes()
{
    static const QStringList nomes{"IdentificacaoAutomacaoComercial",
                                   "TransacaoResgatePremio",
                                   "TransacaoRecargaCelular",
                                   "TransacaoCheque",
                                   "TransacaoCartaoCredito",
                                   "ConfirmaCartaoCredito",
                                   "TransacaoCartaoDebito",
                                   "ConfirmaCartaoDebito",
                                   "TransacaoCartaoVoucher",
                                   "TransacaoQRCode",
                                   "ConfirmaCartaoVoucher",
                                   "TransacaoCartaoFrota",
                                   "ConfirmaCartaoFrota",
                                   "TransacaoCancelamentoPagamento",
                                   "TransacaoPreAutorizacaoCartaoCredito",
                                   "TransacaoConsultaParcelas",
                                   "TransacaoResumoVendas",
                                   "TransacaoReimpressaoCupom",
                                   "ConfirmaCartao",
                                   "FinalizaTransacao",
                                   "ObtemLogUltimaTransacao",
                                   "InicializaDPOS",
                                   "FinalizaDPOS",
                                   "TransacaoEspecial",
                                   "TransacaoCancelamentoPagamentoCompleta"};
    return nomes;
}

void TZEDiTEFDCliDTEF::Inicializar()
{
    if (inicializado_)
        return;
    // Both handlers are checked before anything is loaded. The transaction methods call them
    // without testing again, and calling an empty std::function would throw std::bad_function_call
    // in the middle of an operation.
    if (!OnExibeMenu)
        throw EZEDiTEFDErro("Evento \"OnExibeMenu\" não programado");
    if (!OnObtemInformacao)
        throw EZEDiTEFDErro("Evento \"OnObtemInformacao\" não programado");
    // No optional names are passed, so one missing function is enough to stop the initialisation.
    biblioteca_.Carregar(PastaBiblioteca);
    const auto& nomes = NomesFuncoes();
    // The library is started before the application is identified to it.
    biblioteca_.Funcao<FnSemArgumentos>(nomes[fnInicializa])();
    // The Latin-1 temporaries live until the end of the full expression, so their pointers are
    // valid for the whole call.
    biblioteca_.Funcao<FnTexto3>(nomes[fnIdentificacao])(
        dono_.Identificacao.NomeAplicacao.toLatin1().constData(),
        dono_.Identificacao.VersaoAplicacao.toLatin1().constData(), "11");
    // Set before the pending transactions are checked: CNF and NCN go through
    // VerificarInicializado, so a settlement that reaches them must find the flag up.
    inicializado_ = true;
    GravarLog(Name() + " Inicializado CliDTEF");
    VerificarTransacoesPendentesClass(true);
}

void TZEDiTEFDCliDTEF::DesInicializar()
{
    // The library is ended only when it was started here.
    if (inicializado_ && biblioteca_.Carregada())
        biblioteca_.Funcao<FnSemArgumentos>(NomesFuncoes()[fnFinaliza])();
    // Unloading has to follow the FinalizaDPOS call, because the bound function pointers lead into
    // the library's own code.
    biblioteca_.Descarregar();
    inicializado_ = false;
    GravarLog(Name() + " DesInicializado");
}

void TZEDiTEFDCliDTEF::AtivarGP()
{
    throw EZEDiTEFDErro("CliDTEF não pode ser ativado localmente");
}

bool TZEDiTEFDCliDTEF::ADM()
{
    // The nonzero result that gets here is the -1 of a menu that was left; a failure in the
    // library raises inside TransacaoDPOS instead.
    if (TransacaoDPOS(0, "ADM", 0, "0") != 0)
        return false;
    // With "0" as `rede`, FinalizacaoDPOS asks its question, writes the log and returns before it
    // confirms anything in the library.
    FinalizacaoDPOS("0", true, {}, {});
    return true;
}

bool TZEDiTEFDCliDTEF::CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int)
{
    VerificarTransacaoPagamento(valor);
    // The kind 0 is replaced in TransacaoDPOS by the answer of OnObtemInformacao. A refused
    // payment raises there, so the response is processed only after the library has returned 0.
    const int r = TransacaoDPOS(0, "CRT", valor, documentoVinculado);
    ProcessarRespostaPagamento(indiceECF, valor);
    return r == 0;
}

bool TZEDiTEFDCliDTEF::CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
                           const TZEDiTEFDCheque&)
{
    VerificarTransacaoPagamento(valor);
    // Kind 5 is used as it stands, since the header "CHQ" triggers neither the card question nor
    // the menu.
    const int r = TransacaoDPOS(5, "CHQ", valor, documentoVinculado);
    ProcessarRespostaPagamento(indiceECF, valor);
    return r == 0;
}

void TZEDiTEFDCliDTEF::CNF(const QString& rede, const QString& nsu, const QString&,
                           const QString& documentoVinculado)
{
    // Two unconfirmed answers pass false and the library's transaction stays open; one or none
    // passes true, so FinalizaTransacao follows an accepted confirmation.
    int naoConfirmadas = 0;
    for (int i = 0; i < dono_.RespostasPendentes.Count(); ++i)
        if (!dono_.RespostasPendentes[i].CNFEnviado)
            ++naoConfirmadas;
    // With two or more cards still open, the library's transaction is closed with the last one.
    FinalizacaoDPOS(rede, naoConfirmadas <= 1, nsu, documentoVinculado);
}

bool TZEDiTEFDCliDTEF::CNC(const QString& rede, const QString& nsu, const QDateTime&, double, const QString&)
{
    FinalizacaoDPOS(rede, true, nsu, {});
    return true;
}

void TZEDiTEFDCliDTEF::NCN(const QString&, const QString&, const QString&, double, const QString&)
{
    VerificarInicializado();
    // The transaction is ended with no Confirma function called for it here. FinalizacaoDPOS takes
    // this same route when the library answers 11.
    biblioteca_.Funcao<FnSemArgumentos>(NomesFuncoes()[fnFinalizaTransacao])();
}

int TZEDiTEFDCliDTEF::EscolherFuncaoAdministrativa()
{
    int item = 0;
    bool voltar = false;
    do {
        // Leaving the menu takes two signs from the handler: item 30 together with `voltar`. The
        // loop then goes round once more, sees the 30 and returns -1. With `voltar` and another
        // item the menu is simply shown again.
        if (item == 30)
            return -1;
        voltar = false;
        item = -1;
        OnExibeMenu("Selecione a operação desejada", OpcoesAdministrativasDTEF, item, voltar);
    } while (voltar);
    // Item 2 gives kind 7. An item outside the list gives 0, which matches no case in
    // TransacaoDPOS and so raises there with the result still at -1.
    return item >= 0 && item < int(std::size(TiposAdministrativosDTEF)) ? TiposAdministrativosDTEF[item] : 0;
}

QString TZEDiTEFDCliDTEF::LogUltimaTransacao(bool estendido)
{
    // The buffer works both ways: the word placed in it asks for the extended log, zeros ask for
    // the plain one, and the library writes its answer over it.
    char buffer[258] = {};
    if (estendido)
        qstrncpy(buffer, "LOGESTENDIDO", sizeof buffer);
    biblioteca_.Funcao<FnBuffer>(NomesFuncoes()[fnObtemLog])(buffer);
    // The last byte is forced to zero, so at most 257 characters are taken as log text.
    buffer[sizeof buffer - 1] = 0;
    QString log = TextoDoBuffer(buffer, int(sizeof buffer));
    while (log.endsWith(' '))
        log.chop(1);
    return log;
}

// `tipo` counts only for headers other than "CRT" and "ADM", which replace it with the operator's
// choice.
int TZEDiTEFDCliDTEF::TransacaoDPOS(int tipo, const QString& header, double valor, const QString& documento)
{
    VerificarInicializado();
    if (header == "CRT") {
        int item = -1;
        OnObtemInformacao(item);
        if (item <= 0)
            throw EZEDiTEFDErro("Tipo de cartão não informado");
        tipo = item;
    } else if (header == "ADM") {
        // Leaving the menu returns before any transaction function is called and before Resp is
        // touched.
        tipo = EscolherFuncaoAdministrativa();
        if (tipo < 0)
            return -1;
    }

    // Starts as a failure, so a kind that no case handles is refused like a transaction the
    // library turned down.
    int resultado = -1;
    const QDateTime agora = QDateTime::currentDateTime();
    const QString hora = agora.toString("HHmmss");
    // The time of day serves as control number and later names the receipt file. Kinds 6 and 14
    // replace it with the number the library hands back.
    QString controle = hora;
    // Rounded to cents first and then stripped of its separator: 10.5 becomes "10.50" and then
    // "1050".
    const QString valorTexto =
        QString::number(Dinheiro::deDouble(valor).emCentavos().paraDouble(), 'f', 2).remove(',').remove('.');
    documentosFinalizados_.clear();
    GravarLog("*** IniciaFuncaoDPOS. Modalidade: " + header + " Valor: " + valorTexto +
              " Documento: " + documento + " Data: " + agora.toString("yyyyMMdd") + " Hora: " + hora);
    // "1050" becomes "000000001050". The truncate flag keeps the leftmost characters of a longer
    // text, so document "1234567" is sent as "123456", and an empty one as "000000".
    const QByteArray valor12 = valorTexto.rightJustified(12, '0', true).toLatin1();
    const QByteArray documento6 = documento.rightJustified(6, '0', true).toLatin1();
    // Converted once, before the switch, so the library is sent the time even for kinds that
    // change `controle` afterwards.
    const QByteArray controleB = controle.toLatin1();
    const auto& nomes = NomesFuncoes();
    auto chamar3 = [&](int fn) {
        return biblioteca_.Funcao<FnTexto3>(nomes[fn])(valor12.constData(), documento6.constData(),
                                                       controleB.constData());
    };
    switch (tipo) {
    case 1:
        resultado = chamar3(fnCredito);
        break;
    case 2:
        resultado = chamar3(fnDebito);
        break;
    case 3:
        resultado = chamar3(fnVoucher);
        break;
    case 10:
        resultado = chamar3(fnFrota);
        break;
    case 13:
        resultado = biblioteca_.Funcao<FnTexto4>(nomes[fnQRCode])(valor12.constData(), documento6.constData(),
                                                                  controleB.constData(), "");
        break;
    case 5:
        resultado = biblioteca_.Funcao<FnTexto7>(nomes[fnCheque])(valor12.constData(), documento6.constData(),
                                                                  controleB.constData(), "00", "000",
                                                                  "00000000", "000");
        break;
    case 6: {
        // Six characters and a terminator, zero-filled so that a shorter answer also ends
        // properly.
        char buffer[7] = {};
        resultado = biblioteca_.Funcao<FnBuffer>(nomes[fnCancelamento])(buffer);
        // Only the blanks that pad the number out to its six characters go.
        controle = TextoDoBuffer(buffer, 6);
        while (controle.endsWith(' '))
            controle.chop(1);
        break;
    }
    case 14: {
        // `controle8` has no room for a terminator when its eight characters are used, which is
        // why its length goes to TextoDoBuffer.
        char b14[14] = {}, b8[8] = {}, controle8[8] = {};
        resultado = biblioteca_.Funcao<FnCancelamentoCompleta>(nomes[fnCancelamentoCompleta])(
            b14, b8, controle8, "S", "Q");
        controle = TextoDoBuffer(controle8, 8);
        break;
    }
    case 7:
        resultado = biblioteca_.Funcao<FnSemArgumentos>(nomes[fnReimpressao])();
        break;
    case 8:
        resultado = biblioteca_.Funcao<FnTexto>(nomes[fnResumoVendas])(controleB.constData());
        break;
    case 9:
        resultado = biblioteca_.Funcao<FnTexto>(nomes[fnConsultaParcelas])(controleB.constData());
        break;
    case 11:
        resultado = biblioteca_.Funcao<FnTexto2>(nomes[fnResgatePremio])(documento6.constData(),
                                                                         controleB.constData());
        break;
    case 12:
        resultado =
            biblioteca_.Funcao<FnTexto3>(nomes[fnRecargaCelular])("00", "000000000", controleB.constData());
        break;
    default:
        break;
    }
    // Raised before Resp is cleared, so a refused transaction leaves the previous response as it
    // was.
    if (resultado != 0)
        throw EZEDiTEFDErro("Retorno DTEF -> " + QString::number(resultado));
    // Kind 11 ends here with no receipt read, no response built and no closing call.
    if (tipo == 11)
        return 0;

    Resp().Clear();
    ++ultimoID_;
    const QString doc = documento.isEmpty() ? QString::number(ultimoID_) : documento;
    // These kinds are confirmed and closed in the library right away; the payment kinds 1, 2, 3,
    // 5, 10 and 13 stay open until FinalizacaoDPOS or NCN.
    const bool fechaJa = TipoEntre(tipo, {4, 6, 7, 8, 9, 12, 14});
    auto fecharNaBiblioteca = [&] {
        if (!fechaJa)
            return;
        // Uses the current `controle`, which for a cancellation is the number the library returned
        // and not the time that was sent.
        biblioteca_.Funcao<FnTexto>(nomes[fnConfirmaCredito])(controle.toLatin1().constData());
        biblioteca_.Funcao<FnSemArgumentos>(nomes[fnFinalizaTransacao])();
    };
    // Reading or printing the receipt may raise. The kinds closed at once are still closed in the
    // library before the error goes on; for a payment the lambda does nothing and the transaction
    // stays open.
    try {
        if (tipo == 7 || tipo == 9) {
            const QString ultimo = QDir(PastaCupons).filePath("ULTIMO.PRN");
            // These kinds leave a receipt under a fixed name. When there is none, nothing is
            // printed and the operation still counts as done.
            if (QFile::exists(ultimo)) {
                const QStringList linhas = LerLinhas(ultimo);
                // Removed before printing, so a later call that produces no receipt cannot find
                // this one and print it again.
                QFile::remove(ultimo);
                ImprimirLista(linhas, true);
            }
        } else {
            const QString arquivo = QDir(PastaCupons).filePath(NomeCupom(controle, NumeroTerminal));
            const QStringList linhas = LerLinhas(arquivo);
            if (TipoEntre(tipo, {4, 6, 8, 12, 14})) {
                // Here the file goes only after printing has returned, so it is still in the
                // folder if ImprimirLista raises.
                ImprimirLista(linhas, true);
                QFile::remove(arquivo);
            } else if (TipoEntre(tipo, {1, 2, 3, 5, 10, 13})) {
                TZEDiTEFArquivo& conteudo = Resp().Conteudo;
                // This assignment replaces the whole content, so the 899 lines have to be written
                // after it.
                conteudo = MontarRespostaDTEF(controle, linhas);
                conteudo.GravaInformacao(899, 100, header);
                conteudo.GravaInformacao(899, 101, QString::number(ultimoID_));
                conteudo.GravaInformacao(899, 102, doc);
                conteudo.GravaInformacao(899, 103, QString::number(std::llround(valor * 100)));
                conteudo.GravaInformacao(899, 104, QString::number(tipo));
                conteudo.GravaInformacao(899, 130, "IMPRIMINDO...");
                Resp().TipoGP = gpCliDTEF;
            }
        }
    } catch (...) {
        fecharNaBiblioteca();
        throw;
    }
    fecharNaBiblioteca();
    return resultado;
}

void TZEDiTEFDCliDTEF::FinalizacaoDPOS(const QString& rede, bool confirma, const QString& nsu,
                                       const QString& documento)
{
    VerificarInicializado();
    int item = 0;
    OnObtemInformacao(item);
    // A negative item means ending the transaction without a confirmation function.
    const int tipo = item >= 0 ? item : -1;
    documentosFinalizados_ += documento + "|";
    const QDateTime agora = QDateTime::currentDateTime();
    GravarLog(QString("*** FinalizaTransacaoDPOS. Confirma: ") + (confirma ? "SIM" : "NAO") + " Documento: " +
              documento + " Data: " + agora.toString("yyyyMMdd") + " Hora: " + agora.toString("HHmmss"));
    if (rede == "0")
        return;
    const auto& nomes = NomesFuncoes();
    const QByteArray nsuB = nsu.toLatin1();
    auto confirmar = [&](int fn) { return biblioteca_.Funcao<FnTexto>(nomes[fn])(nsuB.constData()); };
    int r = -1;
    // The confirmation function has to fit the card kind. An item without a case leaves `r` at -1,
    // and then neither of the two branches after the switch runs.
    switch (tipo) {
    case -1:
        r = biblioteca_.Funcao<FnSemArgumentos>(nomes[fnFinalizaTransacao])();
        break;
    case 0:
    case 13:
        r = confirmar(fnConfirmaCartao);
        break;
    case 1:
        r = confirmar(fnConfirmaCredito);
        break;
    case 2:
        r = confirmar(fnConfirmaDebito);
        break;
    case 3:
        r = confirmar(fnConfirmaVoucher);
        break;
    case 10:
        r = confirmar(fnConfirmaFrota);
        break;
    default:
        break;
    }
    if (r == 0 && confirma)
        biblioteca_.Funcao<FnSemArgumentos>(nomes[fnFinalizaTransacao])();
    if (r == 11) {
        dono_.DoExibeMsg(opmOK, "Transação não efetuada.");
        NCN(rede, nsu, {}, 0, {});
    }
}

TZEDiTEFArquivo TZEDiTEFDCliDTEF::MontarRespostaDTEF(const QString& controle, const QStringList& lista)
{
    QString viaA, viaB;
    bool naSegunda = false;
    // The line holding "NSU D-TEF" is the last of the first copy, and what follows goes to the
    // second. Without that line the whole receipt lands in the first copy and the second stays
    // empty.
    for (const QString& l : lista) {
        (naSegunda ? viaB : viaA) += l + "\r\n";
        if (!naSegunda && l.contains("NSU D-TEF"))
            naSegunda = true;
    }
    // Both logs describe the library's last transaction, so they must be read before another one
    // starts.
    const QString log = LogUltimaTransacao(false);
    const QString logExt = LogUltimaTransacao(true);

    struct Cartao
    {
        const char* sigla;
        const char* codigo;
        const char* descricao;
    };
    static const Cartao cartoes[] = {{"CHQ", "00", "Cheque"},
                                     {"CDB", "01", "Cartão de Débito"},
                                     {"CCR", "02", "Cartão de Crédito"},
                                     {"CCV", "03", "Cartão tipo Voucher"},
                                     {"CEL", "04", "Recarga Celular"},
                                     {"QRC", "05", "QR Code"},
                                     {"CCD", "06", "Crediário"},
                                     {"CPR", "07", "Private Label"}};
    // A card abbreviation the table does not know keeps this pair.
    QString codigo = "99", descricao = "Outros Cartões";
    const QString sigla = PosicaoLog(log, 11, 3);
    for (const Cartao& c : cartoes)
        if (sigla == c.sigla) {
            codigo = c.codigo;
            descricao = QString::fromUtf8(c.descricao);
        }
    const QString pagamento = PosicaoLog(log, 112, 2);
    // The payment form is appended to the card code: "CCR" with "AV" gives "0200", while an
    // unknown form adds nothing and leaves "02".
    const QString codigoPagamento = pagamento == "AV"   ? "00"
                                    : pagamento == "PD" ? "01"
                                    : pagamento == "PS" ? "02"
                                    : pagamento == "PC" ? "03"
                                                        : "";

    TZEDiTEFArquivo r;
    // ConteudoToProperty reads the control number back as NSU.
    r.GravaInformacao(134, 0, controle);
    r.GravaInformacao(100, 0, codigo + codigoPagamento);
    r.GravaInformacao(101, 0, descricao);
    r.GravaInformacao(102, 0, "T.E.F.");
    // The log holds this as two, two and four digits and then six more; the first three groups are
    // turned round, so "31012030" becomes "20300131".
    r.GravaInformacao(105, 0,
                      PosicaoLog(log, 18, 4) + PosicaoLog(log, 16, 2) + PosicaoLog(log, 14, 2) +
                          PosicaoLog(log, 22, 6));
    // The copies contain line breaks, so they go in through DeBinario and are read back with
    // AsBinary.
    r.GravaInformacao(121, 0, TZEDiTEFInformacao::DeBinario(viaA));
    r.GravaInformacao(122, 0, TZEDiTEFInformacao::DeBinario(viaB));
    if (codigo == "04") {
        const int posicoes[][2] = {{14, 8}, {22, 6}, {47, 12}, {62, 12}, {74, 5}, {81, 40}};
        for (int i = 0; i < 6; ++i)
            r.GravaInformacao(quint16(123 + i), 0, PosicaoLog(log, posicoes[i][0], posicoes[i][1]).trimmed());
    }
    if (codigo == "01")
        r.GravaInformacao(130, 0, NumeroSimples(NumeroDoLogDTEF(PosicaoLog(log, 215, 12))));
    if (codigo == "06")
        r.GravaInformacao(131, 0, PosicaoLog(log, 50, 2));
    else if (codigo == "01" || codigo == "02" || codigo == "03")
        r.GravaInformacao(131, 0, PosicaoLog(log, 60, 2));
    r.GravaInformacao(132, 0, PosicaoLog(logExt, 75, 4));
    // For a QR code the authorisation is taken from another position of the log.
    r.GravaInformacao(133, 0, codigo == "05" ? PosicaoLog(log, 147, 6) : PosicaoLog(log, 167, 6));
    const double autorizacao = NumeroDoLogDTEF(PosicaoLog(logExt, 51, 12));
    if (autorizacao > 0)
        r.GravaInformacao(135, 0, NumeroSimples(autorizacao));
    r.GravaInformacao(140, 0, PosicaoLog(logExt, 120, 14));
    return r;
}
