/*
 * Takes a stored sale or service order through the SAT: settings are read and applied, the CF-e is
 * built and sent, and the authorised answer is stored and then printed. `Config` and `Emitente`
 * are filled first and copied into the `SAT` component, which holds the current document and the
 * last answer for the later steps. When a send gets no answer, or its storing fails, the session
 * number is kept in an INI section of the workstation, and the next send of that sale asks the
 * device for that session before sending again. Failures end as a message and a log entry.
 */
#include "fiscal/sat/issuing/emissao_sat.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "devices/pos_printer.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/sat/device/integrador.h"
#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/issuing/danfecfe_sat.h"
#include "fiscal/sat/issuing/extrato_sat_escpos.h"
#include "fiscal/sat/issuing/extrato_sat_fortes.h"
#include "platform/sql/connection.h"

#include <QDir>
#include <typeinfo>

namespace {

const QString CrlfSat = QStringLiteral("\r\n");

} // namespace

// Only the ESC/POS printout is linked to `SAT` here; ConfigurarImpressao links the chosen one
// before printing. The callbacks capture `this`, so they hold only while this object stays in
// place.
TEmissaoSat::TEmissaoSat()
    : integrador_(std::make_unique<TZEDiIntegradorPastas>()),
      posPrinter_(std::make_unique<TZEDiPosPrinter>()), escpos_(std::make_unique<TZEDiSATExtratoESCPOS>()),
      fortes_(std::make_unique<TZEDiSATExtratoFortes>())
{
    // A plain pointer: `posPrinter_` remains the owner, and the printout must not use it after
    // this object is gone.
    escpos_->PosPrinter = posPrinter_.get();
    for (TZEDiSATExtratoBase* e : {static_cast<TZEDiSATExtratoBase*>(escpos_.get()),
                                   static_cast<TZEDiSATExtratoBase*>(fortes_.get())}) {
        e->CasasDecimais.MaskqCom = QStringLiteral(",0.00");
        e->CasasDecimais.MaskvUnCom = QStringLiteral(",0.00");
        e->MsgAppQRCode =
            QStringLiteral("Consulte o QR Code pelo aplicativo  \"De olho na nota\", disponível na "
                           "AppStore (Apple) e PlayStore (Android)");
        // The receipts close with the program's own name, as the NFC-e and CT-e printouts do, not
        // with the printout base's credit line.
        e->Sistema = QStringLiteral("Zefra");
    }
    escpos_->MargemInferior = 0.8;
    escpos_->MargemSuperior = 0.8;
    escpos_->MargemEsquerda = 0.6;
    escpos_->MargemDireita = 0.51;
    posPrinter_->ConfigQRCode.SetTipo(2);
    posPrinter_->ConfigQRCode.SetLarguraModulo(4);
    posPrinter_->ConfigQRCode.SetErrorLevel(0);
    escpos_->setZEDiSAT(&SAT);
    // An answer of another session is never taken for the sale's: the component asks the device
    // for the session it sent, a few times, and fails the call when the device cannot say.
    SAT.ValidarNumeroSessaoResposta = true;
    SAT.NumeroTentativasValidarSessao = 3;
    // Activation code and signature are fetched from `Config` at the moment the component asks, so
    // a later LerConfiguracao takes effect without setting these callbacks again.
    SAT.OnGetcodigoDeAtivacao = [this](QString& valor) { valor = Config.CodigoAtivacao; };
    SAT.OnGetsignAC = [this](QString& valor) { valor = Config.Assinatura; };
    // The component's log event doubles as the source of the status shown to the user: each line
    // logged reports a session and a return code through AoResponder.
    SAT.OnGravarLog = [this](const QString& linha, bool& tratado) {
        tratado = false;
        if (!AoResponder)
            return;
        // The answer's own line is logged before the component reads the answer: the status
        // shows that answer, not the one of the command before.
        const QString marca = QStringLiteral(" - Resposta:");
        const qsizetype resposta = linha.indexOf(marca);
        if (linha.startsWith(QLatin1String("NumeroSessao: ")) && resposta > 0) {
            TZEDiSATResposta lida;
            // Only the first two fields, session and return code, are parsed. From
            // "123456|06000|text|more" the part kept is "123456|06000".
            lida.Ler(linha.mid(resposta + marca.size()).section(QLatin1Char('|'), 0, 1));
            AoResponder(lida.NumeroSessao, lida.CodigoRetorno);
            return;
        }
        // Any other log line reports the answer the component holds at that moment.
        AoResponder(SAT.Resposta.NumeroSessao, SAT.Resposta.CodigoRetorno);
    };
}

// Both printouts point at `SAT`, a member of this object. Cutting the links first means that
// neither can reach it while the members are being destroyed, whatever their order.
TEmissaoSat::~TEmissaoSat()
{
    escpos_->setZEDiSAT(nullptr);
    fortes_->setZEDiSAT(nullptr);
}

// Calling an empty std::function throws, so the log callback stays optional through this test.
void TEmissaoSat::registrar(const QString& linha)
{
    if (Registrar)
        Registrar(linha);
}

// The emitter is read before the settings because its state and regime become defaults for missing
// keys. The printer's and the receipt's current values do the same for their own keys.
void TEmissaoSat::LerConfiguracao(const QString& empresa)
{
    Empresa = empresa;
    Emitente = LerEmitenteSat(empresa);
    ConfiguracaoSat padroes;
    padroes.CodigoUF = Emitente.CodigoUF;
    padroes.RegTributario = Emitente.RegTributarioPadrao();
    padroes.PosModelo = int(posPrinter_->Modelo());
    padroes.PosPorta = posPrinter_->Porta();
    padroes.PosPaginaDeCodigo = int(posPrinter_->PaginaDeCodigo);
    padroes.PosColunas = posPrinter_->ColunasFonteNormal;
    padroes.PosEspacoLinhas = posPrinter_->EspacoEntreLinhas;
    padroes.PosLinhasEntreCupons = posPrinter_->LinhasEntreCupons;
    padroes.Largura = fortes_->LarguraBobina;
    // A path set in ArquivoConfig replaces the installation's settings file.
    Config = LerConfiguracaoSat(ArquivoConfig.isEmpty() ? ArquivoConfiguracaoSat() : ArquivoConfig, empresa,
                                padroes);
}

// Copies `Config` and `Emitente` into the component, so LerConfiguracao has to run first, and this
// has to run before the device is initialised.
void TEmissaoSat::AplicarConfiguracao()
{
    // A number outside the list is brought to its nearest end before the cast: 7 becomes 3 and -1
    // becomes 0.
    const TZEDiSATModelo modelo = TZEDiSATModelo(std::clamp(Config.Modelo, 0, 3));
    if (modelo == mfe_Integrador_XML) {
        // The MF-e goes through the Integrador's folders; the component keeps a link to the client.
        integrador_->setPastaInput(Config.IntegradorPastaInput);
        integrador_->setPastaOutput(Config.IntegradorPastaOutput);
        SAT.setIntegrador(integrador_.get());
    }
    SAT.setModelo(modelo);
    // The session of a sale or cancellation left unanswered (maybe by an earlier run) is asked
    // for by its number: no other command may be sent under it before.
    if (const VendaSemRespostaSat perdida = SemResposta(); perdida.Pendente())
        TZEDiSAT::LembrarSessao(perdida.sessao);
    // The name from the settings is turned into a path in the program folder; a blank name gives
    // an empty path.
    SAT.ArqLOG = ArquivoLogSat(Config.ArqLog);
    SAT.setNomeDLL(Config.NomeDLL);
    TZEDiSATConfig& c = SAT.Config;
    c.ide_numeroCaixa = Config.NumeroCaixa;
    c.ide_tpAmb = Config.EmHomologacao() ? taHomologacao : taProducao;
    c.ide_CNPJ = CnpjSoftwareHouseSat();
    c.emit_CNPJ = Emitente.Cnpj;
    c.emit_IE = Emitente.IE;
    c.emit_IM = Emitente.IM;
    c.emit_cRegTrib = Config.RegTributario == 0 ? RTSimplesNacional : RTRegimeNormal;
    // The position in this list is the number saved as RegTribISSQN: 0 is the first entry and 6 is
    // RTISSNenhum. Reordering it would change the meaning of settings already saved.
    static const TpcnRegTribISSQN regimes[] = {RTISSMicroempresaMunicipal,
                                               RTISSEstimativa,
                                               RTISSSociedadeProfissionais,
                                               RTISSCooperativa,
                                               RTISSMEI,
                                               RTISSMEEPP,
                                               RTISSNenhum};
    c.emit_cRegTribISSQN = regimes[std::clamp(Config.RegTribISSQN, 0, 6)];
    // The saved number runs against the usual sense of a flag: 0 means yes, and any other value
    // means no.
    c.emit_indRatISSQN = Config.IndRatISSQN == 0 ? irSim : irNao;
    // The cast has room for 65001, since the type reaches 65535. The UTF-8 setting has to follow
    // this line, as it may change the code page just assigned.
    c.PaginaDeCodigo = quint16(Config.PaginaDeCodigo);
    // The UTF-8 box (unchecked at every opening): unchecked, a code page of 65001 becomes 0.
    c.setEhUTF8(Config.UTF8);
    c.infCFe_versaoDadosEnt = Config.versaoDadosEnt;
    SAT.ConfigArquivos.SalvarCFe = Config.SalvarCFe;
    SAT.ConfigArquivos.SalvarCFeCanc = Config.SalvarCFeCanc;
    SAT.ConfigArquivos.SalvarEnvio = Config.SalvarEnvio;
    SAT.ConfigArquivos.SepararPorCNPJ = Config.SepararPorCNPJ;
    SAT.ConfigArquivos.setSepararPorMes(Config.SepararPorMES);
}

// Prepares one of the two printouts, chosen by UsarFortes, and links it to `SAT`. It runs before
// each receipt, so a change in `Config` reaches the next print.
void TEmissaoSat::ConfigurarImpressao()
{
    if (Config.UsarFortes) {
        fortes_->setZEDiSAT(&SAT);
        fortes_->LarguraBobina = Config.Largura;
        fortes_->MargemSuperior = Config.MargemTopo;
        fortes_->MargemInferior = Config.MargemFundo;
        fortes_->MargemEsquerda = Config.MargemEsquerda;
        fortes_->MargemDireita = Config.MargemDireita;
        fortes_->MostraPreview = Config.Preview;
        // A blank name leaves the printout's printer as it was.
        if (!Config.ImpressoraNome.trimmed().isEmpty())
            fortes_->Impressora = Config.ImpressoraNome;
        return;
    }
    escpos_->setZEDiSAT(&SAT);
    // The printer is deactivated before its model, port and parameters change, so the new values
    // are not set on a connection opened with the old ones.
    posPrinter_->Desativar();
    // One minute, which gives a slow printer time to take a long receipt.
    posPrinter_->Device.SetTimeOutMilissegundos(60000);
    posPrinter_->SetModelo(TZEDiPosPrinterModelo(Config.PosModelo));
    posPrinter_->PaginaDeCodigo = TZEDiPosPaginaCodigo(Config.PosPaginaDeCodigo);
    posPrinter_->SetPorta(Config.PosPorta);
    if (!Config.PosParamsString.isEmpty())
        posPrinter_->Device.SetParamsString(Config.PosParamsString);
    posPrinter_->ColunasFonteNormal = Config.PosColunas;
    posPrinter_->LinhasEntreCupons = Config.PosLinhasEntreCupons;
    posPrinter_->EspacoEntreLinhas = uint8_t(Config.PosEspacoLinhas);
    posPrinter_->CortaPapel = Config.CortarPapel;
    escpos_->ImprimeQRCode = true;
    escpos_->ImprimeEmUmaLinha = Config.ImprimirItemUmaLinha;
    escpos_->ImprimeCodigoEan = Config.CodigoEanImpresso;
}

// An error while printing the receipt becomes a notice and goes no further: by now the CF-e is
// stored, and in EnviarVendaSat the exception would otherwise turn an authorised sale into a
// failed one.
void TEmissaoSat::imprimir(const DocumentoSat& doc)
{
    ConfigurarImpressao();
    registrar(QStringLiteral("Imprimindo Extrato"));
    try {
        SAT.ImprimirExtrato();
    } catch (const std::exception&) {
        AvisarImpressaoSatDemorada(QStringLiteral("SAT-Impressão"), doc.empresa, doc.numero);
    }
}

// "ZEDiSAT.log" gives a path in the program folder, while a name that is already an absolute path
// is kept, because QDir::filePath returns it unchanged.
QString ArquivoLogSat(const QString& arqLog)
{
    const QString nome = arqLog.trimmed();
    return nome.isEmpty() ? QString() : QDir(PastaPrograma()).filePath(nome);
}

void AvisarImpressaoSatDemorada(const QString& operacao, const QString& empresa, const QString& numero)
{
    MostrarMensagem(NomeUsuario + ", no momento estou aguardando o témino da impressão, " +
                        "quando a impressora terminar a impressão tecle enter ou clique em OK!",
                    "Atenção", "OK", {.cor = Amarelo, .tempo = 15});
    GravarLog(operacao,
              " Empresa [" + empresa + "] Número venda: [" + numero + "]\r\n" +
                  "A impressora teve muitos dados para sua impressão, por esse motivo deve o sistema "
                  "ter entrado em TIME-OUT, apresentando a mensagem para o operador informando a ele "
                  "para aguardar a impressão terminar para prosseguir. Se isso não for feito porderá "
                  "acontecer da impressão não sair completa");
}

// One section per machine code, so workstations that use the same file do not overwrite each
// other's unanswered session.
QString SecaoSemRespostaSat()
{
    return QStringLiteral("SemResposta_") + CodigoMaquina;
}

// A record that is not pending comes back entirely blank, so leftover company or number texts
// cannot match a sale.
VendaSemRespostaSat LerVendaSemRespostaSat(const QString& arquivo)
{
    IniFile ini(arquivo);
    ini.Carregar();
    const QString secao = SecaoSemRespostaSat();
    VendaSemRespostaSat v;
    v.sessao = ini.LerInteiro(secao, "Sessao", 0);
    v.empresa = ini.LerTexto(secao, "Empresa");
    v.numero = ini.LerTexto(secao, "Numero");
    v.cancelamento = ini.LerLogico(secao, "Cancelamento", false);
    return v.Pendente() ? v : VendaSemRespostaSat{};
}

// Also serves to clear: a record that is not pending writes session 0, empty texts and a false
// flag over the previous one.
bool GravarVendaSemRespostaSat(const QString& arquivo, const VendaSemRespostaSat& v)
{
    IniFile ini(arquivo);
    // Loading first keeps the file's other sections through the save.
    ini.Carregar();
    const QString secao = SecaoSemRespostaSat();
    ini.GravarInteiro(secao, "Sessao", v.Pendente() ? v.sessao : 0);
    ini.GravarTexto(secao, "Empresa", v.Pendente() ? v.empresa : QString());
    ini.GravarTexto(secao, "Numero", v.Pendente() ? v.numero : QString());
    ini.GravarLogico(secao, "Cancelamento", v.Pendente() && v.cancelamento);
    return ini.Salvar();
}

// The write is tried in both cases, and only the failure to keep a pending session is logged. A
// failed clearing passes without notice.
void TEmissaoSat::GuardarSemResposta(const VendaSemRespostaSat& venda)
{
    if (GravarVendaSemRespostaSat(ArquivoEmUso(), venda) || !venda.Pendente())
        return;
    // The session stays named in the activity log when the file cannot keep it.
    GravarLog("SAT-ERRO", "Sessão " + QString::number(venda.sessao) + " sem resposta da Empresa [" +
                              venda.empresa + "] Número [" + venda.numero + "] não gravada em " +
                              ArquivoEmUso());
}

// Gives true when the CF-e of the earlier session was found, stored and handed to the printer.
// False tells EnviarVendaSat to send the sale, which it does from the text in `xmlGerado_`, not
// from the document in `SAT`.
bool TEmissaoSat::recuperarDaSessao(const DocumentoSat& doc, const QString& serie, const QString& ambiente,
                                    int sessao)
{
    registrar(QStringLiteral("Consultando a sessão %1, que ficou sem resposta").arg(sessao));
    // If this query throws, the clearing below is not reached and the session stays recorded for
    // another attempt.
    SAT.ConsultarNumeroSessao(sessao);
    // Whatever the device says now, it has told: the sale is not asked about again.
    GuardarSemResposta({});
    if (SAT.Resposta.CodigoRetorno != 6000)
        return false;
    const CFeAutorizado autorizado = DadosCFeAutorizado(SAT.CFe);
    // Return code 6000 alone is not enough: without both key and XML there is nothing to store,
    // and the answer counts as not recovered.
    if (autorizado.chave.trimmed().isEmpty() || autorizado.xml.trimmed().isEmpty())
        return false;
    GravarCFeAutorizado(doc, autorizado, serie, ambiente);
    registrar(QStringLiteral("Autorizado XML"));
    GravarLog("SAT-VENDA Autorizada", "CF-e recuperado pela consulta da sessão e gravado \r\nEmpresa [" +
                                          doc.empresa + "] Número [" + doc.numero + "] Chave [" +
                                          autorizado.chave + "] ");
    imprimir(doc);
    return true;
}

// Works on the answer `SAT` already holds and asks the device nothing itself, so the session query
// must come first. It finds the sale that the CF-e belongs to, has the operator confirm it, and
// stores it without printing.
bool TEmissaoSat::GravarVendaDaSessao()
{
    if (SAT.Resposta.CodigoRetorno != 6000)
        return false;
    const CFeAutorizado autorizado = DadosCFeAutorizado(SAT.CFe);
    if (autorizado.chave.trimmed().isEmpty() || autorizado.xml.trimmed().isEmpty())
        return false;
    const QString ambiente = Ambiente();
    // The sale whose CF-e was sent and never stored: the one the device left unanswered under this
    // session, else this workstation's last row without one.
    const VendaSemRespostaSat perdida = SemResposta();
    QString numero;
    // The recorded sale is used only when it is of this company, is no cancellation and has the
    // very session that was answered. If one test fails, the search below decides.
    if (perdida.Pendente() && !perdida.cancelamento && perdida.sessao == SAT.Resposta.NumeroSessao &&
        perdida.empresa == Empresa) {
        numero = perdida.numero;
    } else {
        // The newest row of this machine and environment with an input XML and no authorised one.
        // `coalesce` makes NULL and an empty text count alike.
        const ResultSet pendente = QvDbGlobal().Rede.query(
            "select numero from danfecfe where empresa=" + ColocarAspas(Empresa) +
            " and maquina=" + ColocarAspas(CodigoMaquina) + " and ambiente=" + ColocarAspas(ambiente) +
            " and coalesce(xmlvenda,'')<>'' and coalesce(xmlautorizado,'')='' order by recno desc limit 1");
        if (!pendente.rows.empty())
            numero = pendente.rows[0][0].value_or(QString());
    }
    if (numero.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", o SAT respondeu a sessão com o CF-e autorizado [" +
                            autorizado.chave + "], mas não há venda desta estação aguardando o seu CF-e!",
                        "Atenção", "OK", {.cor = Amarelo});
        return false;
    }
    // The search by last row does not prove that the CF-e belongs to that sale, so the operator
    // sees key, value and number and must answer "SIM" before anything is written.
    if (MostrarMensagem(NomeUsuario + ", o SAT respondeu a sessão com o CF-e autorizado [" +
                            autorizado.chave + "] de valor " +
                            QString::fromStdString(SAT.CFe.total.vCFe.formatar(2)) +
                            ". Deseja gravá-lo na venda [" + numero + "] ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return false;
    DocumentoSat doc;
    // A service order's number carries the counter's "OS-": its header is in the service orders.
    doc.tabela = numero.contains(QLatin1String("OS-")) ? QStringLiteral("os") : QStringLiteral("venda");
    doc.empresa = Empresa;
    doc.numero = numero;
    GravarCFeAutorizado(doc, autorizado, Config.serienota, ambiente);
    // The session is not compared here: a sale found through the search also clears its record
    // once its CF-e is stored. A record of another sale or of a cancellation stays.
    if (perdida.Pendente() && !perdida.cancelamento && perdida.empresa == Empresa && perdida.numero == numero)
        GuardarSemResposta({});
    GravarLog("SAT-VENDA Autorizada", "CF-e recuperado pela consulta da sessão e gravado \r\nEmpresa [" +
                                          Empresa + "] Número [" + numero + "] Chave [" + autorizado.chave +
                                          "] ");
    return true;
}

// Gives true once the CF-e is authorised and stored, even if the receipt's printing reported an
// error. A false follows a refused table, a stopped build, a device refusal or an exception, and
// standard exceptions do not leave this method.
bool TEmissaoSat::EnviarVendaSat(const QString& tabela, const QString& empresa, const QString& numero,
                                 const QString& registro, const QString& cpfDigitado)
{
    DocumentoSat doc;
    doc.tabela = tabela.toLower();
    doc.empresa = empresa;
    doc.numero = numero;
    doc.registro = registro;
    doc.cpfDigitado = cpfDigitado;
    // Checked before anything is written. The lowercase copy above lets "OS" pass as "os".
    if (!TabelaDocumentoSat(doc.tabela))
        return false;
    bool enviando = false;
    // The session of a sale the device signed and this side has not stored yet.
    int sessaoAssinada = 0;
    try {
        // Has to come before the build, so that the number typed now is on the header whenever the
        // CF-e is built.
        GuardarCpfDigitadoSat(doc);
        if (AtualizarTributacao)
            AtualizarTributacao(empresa, numero);
        // Read again at each send, so a change on the settings page applies to the next sale
        // without a restart.
        LerConfiguracao(empresa);
        const QString serie = Config.serienota;
        GarantirTabelaDanfeCFe();
        // The Integrador model works through folders and needs no library; the other models stop
        // here with a clear message instead of failing at initialisation.
        if (Config.Modelo != int(mfe_Integrador_XML) && Config.NomeDLL.trimmed().isEmpty()) {
            const QString texto = NomeUsuario +
                                  ", a biblioteca do equipamento SAT não foi definida: informe o " +
                                  "caminho em \"Nome DLL\" nas Configurações SAT!";
            MostrarMensagem(texto, "Atenção", "OK", {.cor = Vermelho});
            GravarLog("SAT-Não Inicializado",
                      " Empresa [" + empresa + "] Número venda: [" + numero + "]" + CrlfSat + texto);
            return false;
        }
        AplicarConfiguracao();
        // Comes after AplicarConfiguracao because the model and the library name have to be in
        // place before the device is started.
        SAT.setInicializado(true);
        if (!SAT.Inicializado()) {
            const QString texto = NomeUsuario + ", não foi possível inicializar o SAT:" + "'" + "\n" +
                                  "Mensagem Retorno:" + SAT.Resposta.MensagemRetorno + "'" + "\n" +
                                  "Mensagem SEFAZ:" + SAT.Resposta.MensagemSEFAZ + "'";
            MostrarMensagem(texto, "Atenção", "OK", {.cor = Vermelho});
            GravarLog("SAT-Não Inicializado",
                      " Empresa [" + empresa + "] Número venda: [" + numero + "]" + CrlfSat + texto);
            return false;
        }
        // The environment of the settings: a production CF-e is never recorded as homologation.
        const QString ambiente = Ambiente();
        const LinhaDanfeCFe linha = LerDanfeCFe(empresa, numero, ambiente);
        // Cleared so that a send that stops early does not leave the XML of the previous sale
        // here.
        xmlGerado_.clear();
        if (linha.existe && !linha.xmlautorizado.trimmed().isEmpty()) {
            if (!linha.xmlvenda.trimmed().isEmpty())
                xmlGerado_ = linha.xmlvenda;
            // An already authorised sale is loaded from its row and goes straight to the common
            // ending: it is stored again with the same data and printed, and nothing is sent to
            // the device.
            SAT.CFe.SetXMLString(linha.xmlautorizado);
        } else {
            SAT.InicializarCFe();
            // A copy, so replacing Registrar here leaves the caller's hooks in Montagem as they
            // were.
            GanchosMontagemSat ganchos = Montagem;
            ganchos.Registrar = [this](const QString& l) { registrar(l); };
            xmlGerado_ = MontarXmlVenda(SAT.CFe, Config, Emitente, doc, ganchos);
            // The build stopped, so nothing is sent.
            if (xmlGerado_.trimmed().isEmpty())
                return false;
            // Recovery comes after the build because storing only updates: the build is what
            // inserts a missing `danfecfe` row. `Da` limits it to this sale and to a record that
            // is no cancellation.
            const VendaSemRespostaSat perdida = SemResposta();
            if (perdida.Da(empresa, numero, false) && recuperarDaSessao(doc, serie, ambiente, perdida.sessao))
                return true;
            registrar(QStringLiteral("Enviando XML"));
            // The flag covers the send and nothing else, so a lack of answer in another step, such
            // as the session query above, is not recorded as a sale left unanswered.
            enviando = true;
            const QString resposta = SAT.EnviarDadosVenda(xmlGerado_);
            enviando = false;
            if (SAT.Resposta.CodigoRetorno != 6000) {
                const QString texto = NomeUsuario + ", não foi possível inicializar o SAT:" + "'" + "\n" +
                                      resposta + CrlfSat +
                                      "Mensagem Retorno:" + SAT.Resposta.MensagemRetorno +
                                      (linha.existe ? CrlfSat : QString("'\n")) +
                                      "Mensagem SEFAZ:" + SAT.Resposta.MensagemSEFAZ + "'";
                MostrarMensagem(texto, "Atenção", "OK", {.cor = Vermelho});
                // `linha` was read before the build, so it tells a first try from a repeated one:
                // the first is logged as "SAT-Venda ERRO", a later one, whose row exists, as
                // "SAT-Venda".
                if (linha.existe)
                    GravarLog("SAT-Venda", " Empresa [" + empresa + "] Número venda: [" + numero + "]" +
                                               CrlfSat + resposta + CrlfSat + NomeUsuario +
                                               ", não foi possível inicializar o SAT:" + CrlfSat +
                                               "Mensagem Retorno:" + SAT.Resposta.MensagemRetorno + CrlfSat +
                                               "Mensagem SEFAZ:" + SAT.Resposta.MensagemSEFAZ);
                else
                    GravarLog("SAT-Venda ERRO",
                              " Empresa [" + empresa + "] Número venda: [" + numero + "]" + "\r\n" + texto);
                return false;
            }
            // From here until the CF-e is stored, an exception makes the handler below record this
            // session. A sale loaded from its row keeps 0 and is not recorded.
            sessaoAssinada = SAT.Resposta.NumeroSessao;
        }
        const CFeAutorizado autorizado = DadosCFeAutorizado(SAT.CFe);
        GravarCFeAutorizado(doc, autorizado, serie, ambiente);
        // Reset as soon as the CF-e is stored, so an error in logging or printing does not mark a
        // finished sale as unanswered.
        sessaoAssinada = 0;
        registrar(QStringLiteral("Autorizado XML"));
        GravarLog("SAT-VENDA Autorizada",
                  "Teve um XML enviado ao equipamento SAT e autorizado \r\nEmpresa [" + empresa +
                      "] Número [" + numero + "] Chave [" + autorizado.chave + "] ");
        imprimir(doc);
        return true;
    } catch (const std::exception& e) {
        // Only the send's own silence leaves a sale the device may have signed.
        if (const auto* semResposta = dynamic_cast<const EZEDiSATSemResposta*>(&e); semResposta && enviando)
            GuardarSemResposta({semResposta->Sessao(), empresa, numero, false});
        // A CF-e the device signed and the database refused to store is kept by its session as an
        // unanswered one: the next send asks the device for it and stores it, never signs the
        // sale a second time.
        else if (sessaoAssinada > 0)
            GuardarSemResposta({sessaoAssinada, empresa, numero, false});
        const QString texto = QString::fromUtf8(e.what()).trimmed();
        MostrarMensagem(NomeUsuario + ", aconteceu um erro inesperado: \r\n" + texto, "Atenção", "OK",
                        {.cor = Amarelo, .tempo = 15});
        // The logged type is that of the exception actually thrown, since typeid looks through the
        // base reference; its spelling depends on the compiler.
        GravarLog("SAT-ERRO", QString::fromLatin1(typeid(e).name()) + " - " + texto);
        return false;
    }
}
