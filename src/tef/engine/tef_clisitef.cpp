/*
 * Carries out payment operations as a dialogue led by a client library, which asks for one step at
 * a time. ExecutarOperacao starts a function through IniciarTransacaoSiTef, and while the library
 * answers 10000, DialogoSiTef serves the command it sent and hands the reply back with the next
 * call. Response data arrive piece by piece in that loop and gather in Resp, which is processed
 * once the result is zero. FinalizarTransacaoSiTef then confirms or undoes the transaction,
 * steered by flags the dialogue left behind. The library must be loaded and configured by
 * Inicializar before an operation starts.
 */
#include "tef/engine/tef_clisitef.h"

#include "core/business/dinheiro.h"
#include "tef/engine/tef_componente.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// The values are indexes into NomesFuncoes(). The last one jumps to 9 because the four names
// between are bound but have no entry here.
enum FuncaoCliSiTef {
    fsConfigura,
    fsInicia,
    fsContinua,
    fsFinaliza,
    fsMensagemPinPad,
    fsDadoPinPad = 9,
};

using FnConfigura = int (*)(const char*, const char*, const char*, short, const char*);
using FnInicia = int (*)(int, const char*, const char*, const char*, const char*, const char*, const char*);
using FnContinua = int (*)(int*, int*, short*, short*, char*, int, int);
using FnFinaliza = void (*)(short, const char*, const char*, const char*, const char*);
using FnMensagem = int (*)(const char*);
using FnDadoPinPad = int (*)(const char*, const char*, const char*, char*);

constexpr int TamanhoBufferCliSiTef = 20001;
// The field the library asks the card's security code with.
constexpr int CampoCodigoSegurancaCliSiTef = 514;
// The result that means the library expects another round. Any other value ends the dialogue, with
// 0 as success.
constexpr int ContinuarCliSiTef = 10000;

// The amount as the library reads it: two decimals, "," and thousands with ".".
QString ValorCliSiTef(double valor)
{
    // 1234.5 becomes "1.234,50". The locale is fixed, so the regional settings of the machine do
    // not change what is sent.
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .toString(Dinheiro::deDouble(valor).emCentavos().paraDouble(), 'f', 2);
}

QString MensagemCliSiTef(QString texto)
{
    // "A@B/nC" becomes three lines. The "/n" is a slash and a letter, not an escape, so those two
    // characters break the line wherever they appear in the text.
    return texto.replace("@", "\r\n").replace("/n", "\r\n");
}
} // namespace

// --- binding

TZEDiTEFCliSiTefAPI::TZEDiTEFCliSiTefAPI() : biblioteca_(NomeBiblioteca(), NomesFuncoes()) {}

// The exported names in the order they are bound; those after the fifth are only loaded.
const QStringList& TZEDiTEFCliSiTefAPI::NomesFuncoes()
{
    static const QStringList nomes{"ConfiguraIntSiTefInterativoEx",
                                   "IniciaFuncaoSiTefInterativo",
                                   "ContinuaFuncaoSiTefInterativo",
                                   "FinalizaFuncaoSiTefInterativo",
                                   "EscreveMensagemPermanentePinPad",
                                   "ObtemQuantidadeTransacoesPendentes",
                                   "ValidaCampoCodigoEmBarras",
                                   "EnviaRecebeSiTefDireto",
                                   "VerificaPresencaPinPad",
                                   "ObtemDadoPinPadDiretoEx",
                                   "LeDigitoPinPad",
                                   "ObtemVersao"};
    return nomes;
}

void TZEDiTEFCliSiTefAPI::SetCarregada(bool v)
{
    // Setting the value it already has neither reloads nor unloads the library.
    if (v == Carregada())
        return;
    if (v)
        CarregarFuncoes();
    else
        DescarregarFuncoes();
}

void TZEDiTEFCliSiTefAPI::CarregarFuncoes()
{
    // The wrappers below call this first, so the library is loaded on first use and later calls
    // cost one test.
    if (Carregada())
        return;
    // The flag goes up only after Carregar has returned; if a function is missing and it raises,
    // the next call tries to load again.
    biblioteca_.Carregar(PathDLL.trimmed());
    carregada_ = true;
}

void TZEDiTEFCliSiTefAPI::DescarregarFuncoes()
{
    biblioteca_.Descarregar();
    carregada_ = false;
}

int TZEDiTEFCliSiTefAPI::ConfiguraIntSiTefInterativoEx(const QString& ip, const QString& loja,
                                                       const QString& terminal, const QString& parametros)
{
    CarregarFuncoes();
    // The arguments are converted to Latin-1, which cannot carry characters outside that set. The
    // temporaries last until the call returns.
    return biblioteca_.Funcao<FnConfigura>(NomesFuncoes()[fsConfigura])(
        ip.toLatin1().constData(), loja.toLatin1().constData(), terminal.toLatin1().constData(), 0,
        parametros.toLatin1().constData());
}

int TZEDiTEFCliSiTefAPI::IniciaFuncaoSiTefInterativo(int funcao, const QString& valor,
                                                     const QString& documento, const QString& data,
                                                     const QString& hora, const QString& operador,
                                                     const QString& restricoes)
{
    CarregarFuncoes();
    return biblioteca_.Funcao<FnInicia>(NomesFuncoes()[fsInicia])(
        funcao, valor.toLatin1().constData(), documento.toLatin1().constData(), data.toLatin1().constData(),
        hora.toLatin1().constData(), operador.toLatin1().constData(), restricoes.toLatin1().constData());
}

int TZEDiTEFCliSiTefAPI::ContinuaFuncaoSiTefInterativo(int& comando, int& tipoCampo, short& minimo,
                                                       short& maximo, QByteArray& buffer, int continua)
{
    CarregarFuncoes();
    // The buffer carries the answer in and the next request out. Growing it keeps the answer at
    // the front and fills the rest with zeros, which also terminates it. Its size must match the
    // one passed to the library, which may write up to that many bytes.
    buffer.resize(TamanhoBufferCliSiTef, '\0');
    return biblioteca_.Funcao<FnContinua>(NomesFuncoes()[fsContinua])(
        &comando, &tipoCampo, &minimo, &maximo, buffer.data(), TamanhoBufferCliSiTef, continua);
}

void TZEDiTEFCliSiTefAPI::FinalizaFuncaoSiTefInterativo(short confirma, const QString& documento,
                                                        const QString& data, const QString& hora,
                                                        const QString& parametros)
{
    CarregarFuncoes();
    biblioteca_.Funcao<FnFinaliza>(NomesFuncoes()[fsFinaliza])(
        confirma, documento.toLatin1().constData(), data.toLatin1().constData(), hora.toLatin1().constData(),
        parametros.toLatin1().constData());
}

int TZEDiTEFCliSiTefAPI::EscreveMensagemPermanentePinPad(const QString& mensagem)
{
    CarregarFuncoes();
    return biblioteca_.Funcao<FnMensagem>(NomesFuncoes()[fsMensagemPinPad])(mensagem.toLatin1().constData());
}

int TZEDiTEFCliSiTefAPI::ObtemDadoPinPadDiretoEx(int tipo, const QString& primeiro, const QString& segundo,
                                                 QString& dado)
{
    // Fixed-width entries: the count, then per entry the minimum and maximum lengths, the first
    // display line and the confirmation line ("|" before the input mask).
    static const char* const descricoes[] = {
        "011111DIGITE O CPF                    CONFIRME O CPF  |xxx.xxx.xxx-xx  ",
        "020808CNPJ Entre os 8 digitos iniciais Confirma os 8 ?|xx.xxx.xxx/     "
        "0606CNPJ Entre os 6 digitos finais  Confirma os 6 ? |xxxx-xx         ",
        "011111NUMERO CELULAR                  CONFIRME NUMERO |(xx) xxxxx-xxxx  "};
    // Emptied before anything can fail, because CDP judges success by whether this text is empty.
    dado.clear();
    // `tipo` indexes the three descriptions as tipo - 1, so a value outside 1 to 3 is refused
    // before the library is even loaded.
    if (tipo < 1 || tipo > 3)
        return -1;
    CarregarFuncoes();
    QByteArray saida(64, '\0');
    const int sts = biblioteca_.Funcao<FnDadoPinPad>(NomesFuncoes()[fsDadoPinPad])(
        primeiro.toLatin1().constData(), segundo.toLatin1().constData(), descricoes[tipo - 1], saida.data());
    if (sts != 0)
        return sts;
    // 23 characters are the four skipped below plus the longest piece taken, 19.
    QString texto = QString::fromLatin1(saida.constData(), int(qstrnlen(saida.constData(), 23)));
    while (texto.endsWith(' '))
        texto.chop(1);
    // The first four characters of the answer are not part of the data. For kind 2 the two entries
    // come with two characters between them: "AAAAAAAA##BBBBBB" loses positions 8 and 9 and
    // becomes "AAAAAAAABBBBBB".
    dado = texto.mid(4, tipo == 2 ? 19 : 14);
    if (tipo == 2)
        dado.remove(8, 2); // what parts the two CNPJ entries
    return sts;
}

QString TZEDiTEFCliSiTefAPI::TraduzirErroConfiguracao(int codigo)
{
    // Zero and codes not listed give an empty text, which Inicializar takes as no error to report.
    switch (codigo) {
    case 1:
        return "Endereço IP inválido ou não resolvido";
    case 2:
        return "Código da loja inválido";
    case 3:
        return "Código de terminal inválido";
    case 6:
        return "Erro na inicialização do TCP/IP";
    case 7:
        return "Falta de memória";
    case 8:
        return "Não encontrou a CliSiTef ou ela está com problemas";
    case 10:
        return "Erro de acesso na pasta CliSiTef (possível falta de permissão para escrita) \r\nou o PinPad "
               "não "
               "está devidamente configurado no arquivo CliSiTef.ini \r\nou parâmetros IdLoja e IdTerminal "
               "inválidos";
    case 11:
        return "Dados inválidos passados pela automação.";
    case 12:
        return "Modo seguro não ativo (possível falta de configuração no servidor SiTef do arquivo .cha).";
    case 13:
        return "Caminho da DLL inválido (o caminho completo das bibliotecas está muito grande).";
    default:
        return {};
    }
}

QString TZEDiTEFCliSiTefAPI::TraduzirErroTransacao(int codigo)
{
    struct Erro
    {
        int codigo;
        const char* texto;
    };
    static const Erro erros[] = {
        {-1, "Módulo não inicializado"},
        {-2, "Operação cancelada pelo operador"},
        {-3, "Fornecido um código de função inválido"},
        {-4, "Falta de memória para rodar a função"},
        {-5, "Sem comunicação com o SiTef"},
        {-6, "Operação cancelada pelo usuário no PinPad"},
        {-8, "A CliSiTef não possui a implementação da função necessária, provavelmente está desatualizada"},
        {-9,
         "A automação chamou a rotina ContinuaFuncaoSiTefInterativo sem antes iniciar uma função iterativa"},
        {-10, "Algum parâmetro obrigatório não foi passado pela automação comercial"},
        {-12, "Erro na execução da rotina iterativa. Provavelmente o processo iterativo anterior não foi "
              "executado até o final"},
        {-13, "Documento fiscal não encontrado nos registros da CliSiTef."},
        {-15, "Operação cancelada pela automação comercial"},
        {-20, "Parâmetro inválido passado para a função"},
        {-21, "Utilizada uma palavra proibida, por exemplo SENHA, para coletar dados em aberto no pinpad."},
        {-25, "Erro no Correspondente Bancário: Deve realizar sangria."},
        {-30, "Erro de acesso a arquivo"},
        {-40, "Transação negada pelo SiTef"},
        {-41, "Dados inválidos"},
        {-43, "Problema na execução de alguma das rotinas no pinpad"},
        {-50, "Transação não segura"},
        {-100, "Result interno do módulo"},
    };
    // Zero is the one code that gives an empty text, so callers can use an empty result as the
    // sign that nothing failed.
    if (codigo == 0)
        return {};
    for (const Erro& e : erros)
        if (e.codigo == codigo)
            return QString::fromUtf8(e.texto);
    // A negative code missing from the table still gets a text with its number, as -7 does; a
    // positive one is reported as a refusal by the authoriser, as in "Negada pelo autorizador
    // (5)".
    if (codigo < 0)
        return "Erros detectados internamente pela rotina (" + QString::number(codigo) + ")";
    return "Negada pelo autorizador (" + QString::number(codigo) + ")";
}

// --- gateway

TZEDiTEFDCliSiTef::TZEDiTEFDCliSiTef(TZEDiTEFD& dono)
    : TZEDiTEFDClassProgramaProprio(dono, gpCliSiTef, "CliSiTef")
{
    auto resp = std::make_unique<TZEDiTEFDRespCliSiTef>();
    resp->TipoGP = gpCliSiTef;
    SetResp(std::move(resp));
}

QString TZEDiTEFDCliSiTef::DocumentoFiscal() const
{
    // Without a stored document the time of day is used, so two calls can give different numbers.
    // IniciarTransacaoSiTef therefore asks once and keeps the result for the library, for Req and
    // for the response lines.
    return DocumentoFiscalGuardado.isEmpty() ? QTime::currentTime().toString("HHmmss")
                                             : DocumentoFiscalGuardado;
}

QDateTime TZEDiTEFDCliSiTef::DataHoraFiscal() const
{
    // A stored date stays until FinalizarTransacaoSiTef uses and clears it, so the start and the
    // finalisation send the same one.
    return DataHoraFiscalGuardada.isValid() ? DataHoraFiscalGuardada : QDateTime::currentDateTime();
}

bool TZEDiTEFDCliSiTef::TipoTratamento4Ativo() const
{
    // Three conditions together: a software house name, a subtotal handler, and automatic payment
    // switched off. The result decides both the extra parameter sent at configuration and the
    // restriction added when a payment starts.
    return !dono_.Identificacao.SoftwareHouse.isEmpty() && bool(dono_.OnComandaECFSubtotaliza) &&
           !dono_.AutoEfetuarPagamento();
}

QString TZEDiTEFDCliSiTef::TextoParametros()
{
    // Finds an entry by the name before its "=", ignoring case; -1 means it is not there.
    auto indice = [this](const QString& nome) {
        for (int i = 0; i < ParametrosAdicionais.size(); ++i)
            if (ParametrosAdicionais[i].section('=', 0, 0).compare(nome, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // An existing entry is replaced in place, so calling this again does not pile up copies. With
    // a port of 0 or less an entry the caller put in the list is left alone.
    if (PortaPinPad > 0) {
        const QString linha = "PortaPinPad=" + QString::number(PortaPinPad);
        const int i = indice("PortaPinPad");
        if (i >= 0)
            ParametrosAdicionais[i] = linha;
        else
            ParametrosAdicionais << linha;
    }
    // An entry supplied by the caller wins. The name is cut or padded to exactly eight characters
    // before the "10": "ABC" is followed by five blanks.
    if (indice("VersaoAutomacaoCielo") < 0 && TipoTratamento4Ativo())
        ParametrosAdicionais << "VersaoAutomacaoCielo=" +
                                    dono_.Identificacao.SoftwareHouse.left(8).leftJustified(8, ' ') + "10";
    // The entries "A=1" and "B=2" become "[A=1;B=2]". Since the join is made with line breaks that
    // are then replaced, an entry with breaks of its own is also split by ";".
    QString texto = ParametrosAdicionais.join("\r\n").trimmed().replace("\r\n", ";");
    if (!texto.isEmpty())
        texto = "[" + texto + "]";
    // The second block needs both numbers, and the ";" before it appears only when the first block
    // is there: "[A=1];[ParmsClient=1=...;2=...]".
    if (!CNPJEstabelecimento.isEmpty() && !CNPJSoftwareHouse.isEmpty())
        texto += QString(texto.isEmpty() ? "" : ";") + "[ParmsClient=1=" + CNPJEstabelecimento +
                 ";2=" + CNPJSoftwareHouse + "]";
    return texto;
}

void TZEDiTEFDCliSiTef::Inicializar()
{
    if (inicializado_)
        return;
    // DialogoSiTef calls both handlers without testing them, so their absence is caught here,
    // before the library is loaded and configured.
    if (!OnExibeMenu)
        throw EZEDiTEFDErro("Evento \"OnExibeMenu\" não programado");
    if (!OnObtemCampo)
        throw EZEDiTEFDErro("Evento \"OnObtemCampo\" não programado");
    api_.CarregarFuncoes();
    const QString parametros = TextoParametros();
    GravarLog("*** ConfiguraIntSiTefInterativoEx. EnderecoIP: " + EnderecoIP + " CodigoLoja: " + CodigoLoja +
              " NumeroTerminal: " + NumeroTerminal + " Resultado: 0" +
              " ParametrosAdicionais: " + parametros);
    const int sts = api_.ConfiguraIntSiTefInterativoEx(EnderecoIP, CodigoLoja, NumeroTerminal, parametros);
    const QString erro = TZEDiTEFCliSiTefAPI::TraduzirErroConfiguracao(sts);
    if (!erro.isEmpty())
        throw EZEDiTEFDErro(erro);
    GravarLog(Name() + " Inicializado CliSiTEF");
    VerificarTransacoesPendentesClass(true);
    // Goes up last, so if the configuration or the pending check raises, the next call goes
    // through all the steps again. A finalisation made during the check does not depend on it, as
    // it works through api_.
    inicializado_ = true;
}

void TZEDiTEFDCliSiTef::DesInicializar()
{
    api_.SetCarregada(false);
    TZEDiTEFDClass::DesInicializar();
}

void TZEDiTEFDCliSiTef::AtivarGP()
{
    throw EZEDiTEFDErro("CliSiTef não pode ser ativado localmente");
}

QString TZEDiTEFDCliSiTef::PerguntaErroImpressao() const
{
    return "Erro na impressão.\r\nDeseja tentar novamente ?";
}

void TZEDiTEFDCliSiTef::VerificarIniciouRequisicao() const
{
    // The flag goes up in IniciarTransacaoSiTef and DialogoSiTef and comes down in
    // FinalizarTransacaoSiTef, even when that one returns early.
    if (!requisicaoIniciada_)
        throw EZEDiTEFDErro("Nenhuma Requisição Iniciada");
}

QString TZEDiTEFDCliSiTef::CopiarResposta()
{
    // Drops the copy made during the dialogue before the base class writes the next one, so the
    // same transaction does not stay on disk twice. If the old file cannot be removed this raises
    // and no new copy is made.
    if (!arqBackupDialogo_.isEmpty()) {
        if (QFile::exists(arqBackupDialogo_) && !QFile::remove(arqBackupDialogo_))
            throw EZEDiTEFArquivo(
                QString("Não foi possivel apagar o arquivo \"%1\" de backup!").arg(arqBackupDialogo_));
        arqBackupDialogo_.clear();
    }
    return TZEDiTEFDClassProgramaProprio::CopiarResposta();
}

void TZEDiTEFDCliSiTef::ProcessarResposta()
{
    GravarLog(Name() + " ProcessarResposta: " + Req.Header);
    dono_.SetEstadoResp(respProcessando);
    // An operation that brought no receipt lines prints nothing.
    if (Resp().QtdLinhasComprovante > 0)
        ImprimirRelatorioPendente({});
}

void TZEDiTEFDCliSiTef::ExibirErroSiTef(int codigo)
{
    if (!ExibirErroRetorno)
        return;
    const QString texto = TZEDiTEFCliSiTefAPI::TraduzirErroTransacao(codigo);
    if (!texto.isEmpty())
        dono_.DoExibeMsg(opmOK, texto);
}

int TZEDiTEFDCliSiTef::IniciarTransacaoSiTef(int modalidade, const QString& header, double valor,
                                             QString documento, QString restricoes)
{
    // The call wrapper would load the library by itself, but without the configuration made in
    // Inicializar, so an unloaded library is refused here.
    if (!api_.Carregada())
        throw EZEDiTEFDErro("CliSiTEF não inicializado");
    if (documento.isEmpty())
        documento = DocumentoFiscal();
    Req.DocumentoVinculado = documento;
    Req.ValorTotal = valor;
    // The flag is up while DialogoSiTef runs. The handlers called from there could try to start
    // another operation, which is refused because the library is still inside the first.
    if (emAndamento_)
        throw EZEDiTEFDErro("Requisição anterior não concluida");
    // Added for card and cheque payments only, and not when the caller's restrictions already
    // contain it.
    if (!restricoes.contains("{TipoTratamento=4}") && (header == "CRT" || header == "CHQ") &&
        TipoTratamento4Ativo())
        restricoes += "{TipoTratamento=4}";
    requisicaoIniciada_ = true;
    // Taken once, so the date and the time sent belong to the same instant even around midnight.
    const QDateTime fiscal = DataHoraFiscal();
    const QString valorTexto = ValorCliSiTef(valor);
    // The list covers one transaction at a time; emptying it lets a document number used before be
    // finalised again.
    documentosFinalizados_.clear();
    const QString data = fiscal.toString("yyyyMMdd"), hora = fiscal.toString("HHmmss");
    GravarLog("*** IniciaFuncaoSiTefInterativo. Modalidade: " + QString::number(modalidade) +
              " Valor: " + valorTexto + " Documento: " + documento + " Data: " + data + " Hora: " + hora +
              " Operador: " + Operador + " Restricoes: " + restricoes);
    const int sts =
        api_.IniciaFuncaoSiTefInterativo(modalidade, valorTexto, documento, data, hora, Operador, restricoes);
    // Cleared before the dialogue, which adds its lines to this same response. The 899 lines
    // written next include the document, which DialogoSiTef reads back when it has to undo the
    // transaction.
    Resp().Clear();
    ++ultimoID_;
    Resp().Conteudo.GravaInformacao(899, 100, header);
    Resp().Conteudo.GravaInformacao(899, 101, QString::number(ultimoID_));
    Resp().Conteudo.GravaInformacao(899, 102, documento);
    // Rounded, not cut: 1.15 * 100 is slightly below 115 as a double, and cutting it would record
    // 114 cents.
    Resp().Conteudo.GravaInformacao(899, 103, QString::number(std::llround(valor * 100)));
    Resp().TipoGP = gpCliSiTef;
    return sts;
}

int TZEDiTEFDCliSiTef::DialogoSiTef()
{
    requisicaoIniciada_ = true;
    // These two outlive the dialogue and steer FinalizarTransacaoSiTef, so the values of an
    // earlier transaction must not carry over.
    naoFinalizar_ = confirmarSempre_ = false;
    arqBackupDialogo_.clear();
    QString resposta;
    // What the library is told with each call: 0 goes on, 1 goes back a step and -1 stops.
    int continua = 0;
    emAndamento_ = true;
    dono_.BloquearMouseTeclado(true);
    bool interromper = false, desfazer = false, recebeu107 = false;
    QString titulo;
    // Starts at the value for "go on", so if something raises before the first answer,
    // ultimoRetorno_ does not end up as a success.
    int sts = ContinuarCliSiTef;
    // What the operator typed into a field (card number, expiry, security code) goes back to
    // the library but never into a log line in the clear.
    bool respostaDigitada = false;
    // Runs on both the normal and the error path, because it gives the mouse and keyboard back and
    // takes emAndamento_ down; without that the operator would stay locked out and the next
    // operation would be refused. The dialogue's backup file goes too, as the response is now
    // complete in memory.
    auto terminar = [&] {
        if (!arqBackupDialogo_.isEmpty() && QFile::exists(arqBackupDialogo_))
            QFile::remove(arqBackupDialogo_);
        // The response's fields are read from its lines only below, so the document the
        // function was started with is taken from those lines.
        if (desfazer)
            FinalizarTransacaoSiTef(false, Resp().Conteudo.LeInformacao(899, 102).AsString);
        dono_.BloquearMouseTeclado(false);
        if (LogDebug)
            GravarLog(Resp().Conteudo.Texto());
        Resp().ConteudoToProperty();
        ultimoRetorno_ = sts;
        emAndamento_ = false;
    };
    try {
        do {
            // The flag still describes the previous round, whose answer is about to be sent. A
            // masked answer shows as many asterisks as it has characters.
            GravarLog("ContinuaFuncaoSiTefInterativo, Chamando: Continua = " + QString::number(continua) +
                      " Buffer = " + (respostaDigitada ? QString(resposta.size(), '*') : resposta));
            respostaDigitada = false;
            int comando = 0, tipoCampo = 0;
            short minimo = 0, maximo = 0;
            // The answer travels in the same buffer that the library fills with its next request.
            QByteArray buffer = resposta.toLatin1();
            sts = api_.ContinuaFuncaoSiTefInterativo(comando, tipoCampo, minimo, maximo, buffer, continua);
            continua = 0;
            // The buffer comes back at its full size, so the text is cut at the first zero byte
            // and then loses its trailing blanks.
            QString texto = QString::fromLatin1(buffer.constData(),
                                                int(qstrnlen(buffer.constData(), uint(buffer.size()))));
            while (texto.endsWith(' '))
                texto.chop(1);
            resposta.clear();
            bool voltar = false, digitado = true;
            GravarLog("ContinuaFuncaoSiTefInterativo, Retornos: STS = " + QString::number(sts) +
                      " ProximoComando = " + QString::number(comando) +
                      " TipoCampo = " + QString::number(tipoCampo) + " Buffer = " + texto +
                      " Tam.Min = " + QString::number(minimo) + " Tam.Max = " + QString::number(maximo));
            if (sts == ContinuarCliSiTef) {
                // CNC and CHQ leave "field=value" entries for what the library will ask. With
                // "516=123", a request for field 516 starts with the answer "123", which the field
                // handler may change. The value is what follows the first "=", and the last
                // matching entry wins.
                if (tipoCampo > 0)
                    for (const QString& l : ValoresCampos)
                        if (l.section('=', 0, 0) == QString::number(tipoCampo))
                            resposta = l.section('=', 1);
                const QString mensagem = MensagemCliSiTef(texto);
                // Input is unlocked just while the handler has the operator type. Of the kinds of
                // field, only amounts are logged in the clear. The handler reports a cancelled
                // entry through `digitado` and a step back through `voltar`.
                auto campo = [&](TZEDiTEFDCliSiTefOperacaoCampo op) {
                    respostaDigitada = op != tcDouble;
                    dono_.BloquearMouseTeclado(false);
                    OnObtemCampo(texto, minimo, maximo, tipoCampo, op, resposta, digitado, voltar);
                    dono_.BloquearMouseTeclado(true);
                };
                switch (comando) {
                case 0:
                    RespSiTef().GravaInformacaoCliSiTef(tipoCampo, texto);
                    // Some fields do more than get stored. Fields 1, 133 and 952 write a copy to
                    // disk at once, so one exists if the process ends before the dialogue does;
                    // the base method is called because the override would first delete the
                    // earlier copy. Fields 15, 25 and 29 are stored again as "True", whatever text
                    // came. Fields 56 to 58 keep FinalizarTransacaoSiTef from calling the library,
                    // 107 enables the stop question of command 3, and 110 turns a later undo into
                    // a confirmation.
                    if (tipoCampo == 1 || tipoCampo == 133 || tipoCampo == 952)
                        arqBackupDialogo_ = TZEDiTEFDClassProgramaProprio::CopiarResposta();
                    else if (tipoCampo == 15 || tipoCampo == 25 || tipoCampo == 29)
                        RespSiTef().GravaInformacaoCliSiTef(tipoCampo, "True");
                    else if (tipoCampo >= 56 && tipoCampo <= 58)
                        naoFinalizar_ = true;
                    else if (tipoCampo == 107)
                        recebeu107 = true;
                    else if (tipoCampo == 110)
                        confirmarSempre_ = true;
                    break;
                case 1:
                    dono_.DoExibeMsg(opmExibirMsgOperador, mensagem, tipoCampo == 5005);
                    break;
                case 2:
                    dono_.DoExibeMsg(opmExibirMsgCliente, mensagem, tipoCampo == 5005);
                    break;
                case 3:
                    dono_.DoExibeMsg(opmExibirMsgOperador, mensagem, tipoCampo == 5005);
                    dono_.DoExibeMsg(opmExibirMsgCliente, mensagem, tipoCampo == 5005);
                    // Once field 107 has arrived, a message for both displays also gives the
                    // handler a chance to stop. Stopping here sets both flags: the library is told
                    // to end, and the transaction is finalised unconfirmed when the dialogue
                    // closes.
                    if (recebeu107 && dono_.OnAguardaResp) {
                        bool i = false;
                        dono_.OnAguardaResp("52", 0, i);
                        if (i)
                            interromper = desfazer = true;
                    }
                    break;
                case 4:
                    // Kept for the menus that follow, until command 14 clears it or another title
                    // replaces it.
                    titulo = texto;
                    break;
                case 11:
                    dono_.DoExibeMsg(opmRemoverMsgOperador, {});
                    break;
                case 12:
                    dono_.DoExibeMsg(opmRemoverMsgCliente, {});
                    break;
                case 13:
                    dono_.DoExibeMsg(opmRemoverMsgOperador, {});
                    dono_.DoExibeMsg(opmRemoverMsgCliente, {});
                    break;
                case 14:
                    titulo.clear();
                    break;
                case 20:
                    // The library expects "0" for yes and "1" for no.
                    resposta =
                        dono_.DoExibeMsg(opmYesNo, texto.isEmpty() ? QString("CONFIRMA ?") : texto) == mrYes
                            ? "0"
                            : "1";
                    // Answering no to this question withdraws a stop asked for earlier, so the
                    // dialogue goes on.
                    if (tipoCampo == 5013 && resposta == "1")
                        interromper = false;
                    break;
                case 21: {
                    // For "1:A;2:B;" the empty piece after the last ";" is skipped, leaving two
                    // options. Picking the second sends "2", the part before the colon.
                    const QStringList opcoes = texto.split(';', Qt::SkipEmptyParts);
                    int item = -1;
                    dono_.BloquearMouseTeclado(false);
                    OnExibeMenu(titulo, opcoes, item, voltar);
                    dono_.BloquearMouseTeclado(true);
                    if (!voltar) {
                        // An index outside the options counts as a cancelled menu, and the library
                        // is then told to stop.
                        if (item >= 0 && item < opcoes.size())
                            resposta = opcoes[item].section(':', 0, 0);
                        else
                            digitado = false;
                    }
                    break;
                }
                case 22:
                    dono_.DoExibeMsg(opmOK, texto.isEmpty() ? QString("PRESSIONE <ENTER>") : texto);
                    break;
                case 23:
                case 52:
                    // Commands 23 and 52 both let the handler stop the wait, but only 52 also has
                    // the transaction undone when the dialogue closes.
                    if (dono_.OnAguardaResp) {
                        bool i = false;
                        dono_.OnAguardaResp(QString::number(comando), 0, i);
                        if (i) {
                            interromper = true;
                            desfazer = desfazer || comando == 52;
                        }
                    }
                    break;
                case 30:
                    campo(tcString);
                    // The response goes to the backup file and the pending list: a card number
                    // typed here is kept there as its first six and last four digits, and the
                    // card's security code not at all, while the library gets both whole.
                    if (tipoCampo != CampoCodigoSegurancaCliSiTef)
                        RespSiTef().GravaInformacaoCliSiTef(tipoCampo, MascararDadosCartao(resposta));
                    break;
                case 31:
                    // Unlike in command 30, the answer is not written to the response by this
                    // side.
                    campo(tcCMC7);
                    break;
                case 34: {
                    // The typed amount is read in the Brazilian format first, so "1.234,50" is
                    // 1234.5, and then with a decimal point. It goes to the library in its own
                    // format whatever was typed, and a text that is no number goes as "0,00".
                    campo(tcDouble);
                    bool ok = false;
                    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(resposta, &ok);
                    if (!ok)
                        v = resposta.toDouble(&ok);
                    resposta = ValorCliSiTef(ok ? v : 0);
                    break;
                }
                case 35:
                    campo(tcBarCode);
                    break;
                case 41:
                    campo(tcStringMask);
                    break;
                case 50:
                    dono_.DoExibeQRCode(mensagem);
                    break;
                case 51:
                    dono_.DoExibeQRCode({});
                    break;
                default:
                    // A command not handled here is answered with the preset value of its field,
                    // or with an empty text, and the dialogue goes on.
                    break;
                }
            } else {
                GravarLog("*** ContinuaFuncaoSiTefInterativo, Finalizando: STS = " + QString::number(sts));
            }
            // Going back takes precedence over stopping. `interromper` keeps its value between
            // rounds, so a stop asked for in the same round is sent with a later call.
            if (voltar)
                continua = 1;
            else if (!digitado || interromper)
                continua = -1;
            // Messages still on the displays belong to the step being left, so they are taken
            // down.
            if ((voltar && sts == ContinuarCliSiTef) || !digitado) {
                dono_.DoExibeMsg(opmRemoverMsgOperador, {});
                dono_.DoExibeMsg(opmRemoverMsgCliente, {});
            }
        } while (sts == ContinuarCliSiTef);
    } catch (...) {
        terminar();
        throw;
    }
    terminar();
    return sts;
}

bool TZEDiTEFDCliSiTef::ExecutarOperacao(int modalidade, const QString& header, double valor,
                                         const QString& documento, const QString& restricoes,
                                         const QString& indiceECF, bool pagamento)
{
    int sts = IniciarTransacaoSiTef(modalidade, header, valor, documento, restricoes);
    // A start that returns anything but 10000 is already final, and no dialogue is held.
    if (sts == ContinuarCliSiTef)
        sts = DialogoSiTef();
    // A refusal or a cancellation is shown to the operator and returned as false, not raised.
    if (sts != 0) {
        ExibirErroSiTef(sts);
        return false;
    }
    // A payment goes on with its means of payment and amount; the other operations just have their
    // receipt printed.
    if (pagamento)
        ProcessarRespostaPagamento(indiceECF, valor);
    else
        ProcessarResposta();
    return true;
}

void TZEDiTEFDCliSiTef::ATV()
{
    ExecutarOperacao(OperacaoATV, "ATV", 0, {}, {}, {}, false);
}

bool TZEDiTEFDCliSiTef::ADM()
{
    return ExecutarOperacao(OperacaoADM, "ADM", 0, {}, Restricoes, {}, false);
}

bool TZEDiTEFDCliSiTef::PRE(double valor, const QString&, int)
{
    return ExecutarOperacao(OperacaoPRE, "PRE", valor, {}, Restricoes, {}, false);
}

bool TZEDiTEFDCliSiTef::CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int)
{
    // A zero amount skips the check of the payment against the sale.
    if (valor != 0)
        VerificarTransacaoPagamento(valor);
    // An empty document falls back to the stored one, and if that is empty too,
    // IniciarTransacaoSiTef uses the time. The "[10]" applies only when the caller set no
    // restrictions.
    return ExecutarOperacao(OperacaoCRT, "CRT", valor,
                            documentoVinculado.isEmpty() ? DocumentoFiscalGuardado : documentoVinculado,
                            Restricoes.isEmpty() ? QString("[10]") : Restricoes, indiceECF, true);
}

bool TZEDiTEFDCliSiTef::CNC(const QString&, const QString& nsu, const QDateTime& dataHora, double valor,
                            const QString&)
{
    // Uses the program's default locale with the thousands sign taken out: under Brazilian
    // settings 1234.5 gives "1234,50".
    const QString valorTexto = QLocale()
                                   .toString(Dinheiro::deDouble(valor).emCentavos().paraDouble(), 'f', 2)
                                   .remove(QLocale().groupSeparator());
    // Replaces the whole list, so presets of an earlier operation are gone. DialogoSiTef hands
    // each value over when the library asks for its field: the amount in 146 and 147, the date in
    // 515 and the `nsu` in 516.
    ValoresCampos = {"146=" + valorTexto, "147=" + valorTexto, "515=" + dataHora.toString("ddMMyyyy"),
                     "516=" + nsu};
    return ExecutarOperacao(OperacaoCNC, "CNC", valor, {},
                            Restricoes.isEmpty() ? QString("[10]") : Restricoes, {}, false);
}

bool TZEDiTEFDCliSiTef::CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
                            const DadosCheque& cheque)
{
    if (!documentoVinculado.isEmpty() && valor != 0)
        VerificarTransacaoPagamento(valor);
    // Leaves nothing but digits: "123-4" becomes "1234".
    auto digitos = [](const QString& texto) { return texto.trimmed().remove(QRegularExpression("[^0-9]")); };
    ValoresCampos = {QString("501=") + (cheque.TipoPessoa == "J" ? "1" : "0")};
    if (!cheque.DocumentoPessoa.trimmed().isEmpty())
        ValoresCampos << "502=" + digitos(cheque.DocumentoPessoa);
    if (cheque.DataCheque.isValid())
        ValoresCampos << "506=" + cheque.DataCheque.toString("ddMMyyyy");
    // A magnetic line that was read takes the place of the typed parts. The prefix tells the two
    // apart: "1:" for the read line and "0:" for the typed one.
    if (!cheque.CMC7.isEmpty()) {
        ValoresCampos << "517=1:" + cheque.CMC7;
    } else {
        // The typed cheque line: each part to its width, zeros on the left, longer ones cut.
        QString linha = "517=0:";
        // The widths add up to 29 digits. An agency of "12-3" is sent as "0123" and one of "12345"
        // as "1234". An empty part becomes zeros, which keeps the parts after it in their places.
        const std::pair<const QString*, int> partes[] = {
            {&cheque.Compensacao, 3}, {&cheque.Banco, 3},   {&cheque.Agencia, 4}, {&cheque.AgenciaDC, 1},
            {&cheque.Conta, 10},      {&cheque.ContaDC, 1}, {&cheque.Cheque, 6},  {&cheque.ChequeDC, 1}};
        for (const auto& [parte, largura] : partes)
            linha += digitos(*parte).rightJustified(largura, '0', true);
        ValoresCampos << linha;
    }
    return ExecutarOperacao(OperacaoCHQ, "CHQ", valor,
                            documentoVinculado.isEmpty() ? DocumentoFiscalGuardado : documentoVinculado,
                            Restricoes.isEmpty() ? QString("[15;25]") : Restricoes, indiceECF, true);
}

bool TZEDiTEFDCliSiTef::CDP(const QString& entidadeCliente, QString& resposta)
{
    // "F" and "J" select the first two pin pad questions, and any other text the third.
    const int tipo = entidadeCliente == "F" ? 1 : entidadeCliente == "J" ? 2 : 3;
    // The result code is not needed: the text is emptied first and stays empty on failure, so its
    // content tells whether the customer answered.
    api_.ObtemDadoPinPadDiretoEx(tipo, {}, {}, resposta);
    return !resposta.isEmpty();
}

void TZEDiTEFDCliSiTef::ExibirMensagemPinPad(const QString& mensagem)
{
    const int sts = api_.EscreveMensagemPermanentePinPad(mensagem);
    // TraduzirErroTransacao has a text for each code except zero, so any failure of the pin pad
    // message raises.
    if (sts != 0) {
        const QString erro = TZEDiTEFCliSiTefAPI::TraduzirErroTransacao(sts);
        if (!erro.isEmpty())
            throw EZEDiTEFDErro(erro);
    }
}

void TZEDiTEFDCliSiTef::CNF(const QString&, const QString&, const QString& finalizacao,
                            const QString& documentoVinculado)
{
    // `finalizacao` is handed to the library as the parameters of the finalisation; NCN does the
    // same with false in place of true.
    FinalizarTransacaoSiTef(true, documentoVinculado, finalizacao);
}

void TZEDiTEFDCliSiTef::NCN(const QString&, const QString&, const QString& finalizacao, double,
                            const QString& documentoVinculado)
{
    FinalizarTransacaoSiTef(false, documentoVinculado, finalizacao);
}

void TZEDiTEFDCliSiTef::FinalizarTransacaoSiTef(bool confirma, const QString& documento,
                                                const QString& parametros)
{
    // Cleared ahead of the early return below, so field values prepared for this operation cannot
    // answer the questions of the next one.
    ValoresCampos.clear();
    requisicaoIniciada_ = false;
    // Each finalised document is one item of the list: a document without a number is never
    // taken for one already finalised (the list's empty items would match it).
    if (naoFinalizar_ || (!documento.isEmpty() && documentosFinalizados_.split('|').contains(documento)))
        return;
    // Noted before the library is called, so a second request for the same document is ignored
    // even if this call raises.
    documentosFinalizados_ += documento + "|";
    QDateTime quando;
    // The stored fiscal date comes first and is used up by this call. Next comes the receipt's own
    // time, if it is later than midnight three days ago: on the 10th, anything after 00:00 on the
    // 7th. Otherwise the current time is sent.
    if (DataHoraFiscalGuardada.isValid()) {
        quando = DataHoraFiscalGuardada;
        DataHoraFiscalGuardada = {};
    } else if (Resp().DataHoraTransacaoComprovante >
               QDateTime(QDate::currentDate().addDays(-3), QTime(0, 0))) {
        quando = Resp().DataHoraTransacaoComprovante;
    } else {
        quando = QDateTime::currentDateTime();
    }
    // The dialogue's field 110 makes the library get a confirmation even when an undo was asked
    // for.
    const bool confirmar = confirma || confirmarSempre_;
    const QString data = quando.toString("yyyyMMdd"), hora = quando.toString("HHmmss");
    GravarLog(QString("*** FinalizaTransacaoSiTefInterativo. Confirma: ") + (confirmar ? "SIM" : "NAO") +
              " Documento: " + documento + " Data: " + data + " Hora: " + hora);
    api_.FinalizaFuncaoSiTefInterativo(confirmar ? 1 : 0, documento, data, hora, parametros);
    // Tests what the caller asked for, not what was sent: an undo that field 110 turned into a
    // confirmation still goes on to tell the operator.
    if (confirma)
        return;
    QString texto;
    // The transaction was confirmed in spite of the undo, so the message reports success and gives
    // the NSU for a reprint.
    if (confirmarSempre_) {
        texto =
            QString("Transação T.E.F. realizada com sucesso.\r\nPara reimpressão, favor solicitar o último "
                    "cupom.\r\n%1\r\nNo caso da Cielo, utilize apenas os 6 últimos dígitos")
                .arg(Resp().NSU);
    } else {
        QChar estado = 'O';
        // If the printer's state cannot be read it counts as 'O', and the message then does not
        // ask to keep the receipt. Errors of other types go on to the caller.
        try {
            estado = dono_.EstadoECF();
        } catch (const EZEDiTEFErro&) {
            estado = 'O';
        }
        texto = estado == 'O' ? QString("Transação T.E.F. não efetuada.")
                              : QString("Transação T.E.F. não efetuada.\r\nFavor reter o Cupom");
    }
    dono_.DoExibeMsg(opmOK, texto);
}
