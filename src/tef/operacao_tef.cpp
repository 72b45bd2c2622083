#include "tef/operacao_tef.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"
#include "printing/raw_printer.h"
#include "tef/engine/tef_banese.h"
#include "tef/engine/tef_clidtef.h"
#include "tef/engine/tef_clisitef.h"
#include "tef/engine/tef_gerenciador.h"
#include "tef/engine/tef_paygoweb.h"
#include "tef/engine/tef_pgweb_nomes.h"
#include "tef/engine/tef_vespague.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <algorithm>
#include <functional>
#include <iterator>

namespace {

QString ValorBrasileiroTef(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

// The machine's options are read where they are used: the form lives for one operation.
bool OpcaoTef(const QString& chave)
{
    return EstadoVariaveis().ListaConfigLocal.contains(chave, Qt::CaseInsensitive) || Settings().flag(chave);
}

// Where each gateway's files and program are set on this machine: "tef.ini" beside the program,
// one group per gateway named after it ([TEF_DIAL] ArqReq=..., GPExeName=...), [TEF] PathBackup.
QString ArquivoConfiguracaoTef()
{
    const QString escolhido = Settings().text("ArquivoConfiguracaoTef").trimmed();
    if (!escolhido.isEmpty())
        return escolhido;
    return QDir(QCoreApplication::applicationDirPath()).filePath("tef.ini");
}

// A machine setting of the configuration screen, or the gateway's own value when it is blank.
QString DaMaquina(const char* chave, const QString& padrao)
{
    const QString valor = Settings().text(chave).trimmed();
    return valor.isEmpty() ? padrao : valor;
}

// A gateway's log file as the settings name it: a relative name lies in the settings file's own
// folder (beside the program unless the machine names another file), never in whatever folder the
// program happens to run in. Empty keeps the gateway without a log.
QString ArquivoLogTef(const QSettings& ini, const QString& nome)
{
    const QString arquivo = nome.trimmed();
    if (arquivo.isEmpty() || QDir::isAbsolutePath(arquivo))
        return arquivo;
    return QFileInfo(ini.fileName()).absoluteDir().filePath(arquivo);
}

} // namespace

int ViasTefMaquina()
{
    return std::max<int>(1, int(Settings().integer("viatef")));
}

QStringList OperacaoTef::ListaGerenciadores()
{
    QStringList lista = NomesTiposTef();
    lista[0] = "Todos";
    return lista;
}

int OperacaoTef::PosicaoTipoTef(const QString& tipoTef)
{
    const QString chave =
        tipoTef.trimmed().toLower() == "todos" ? tipoTef.trimmed() : "gp" + tipoTef.trimmed();
    const QStringList lista = ListaGerenciadores();
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).compare(chave, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

OperacaoTef::OperacaoTef(PainelTef* painel) : painel_(painel ? painel : &painelVazio_)
{
    RepetirVias = OpcaoTef("tefforcavia");
    ZEDiTEFD1.SetMultiplosCartoes(true);
    ZEDiTEFD1.SetNumVias(1);
    ZEDiTEFD1.SetEsperaSTS(7);
    ZEDiTEFD1.CHQEmGerencial = true;
    ZEDiTEFD1.ConfirmarAntesDosComprovantes = true;
    ConfigurarGerenciadores();
    LigarEventos();
}

OperacaoTef::~OperacaoTef()
{
    // The gateways are left as the program found them: nothing initialised.
    for (const auto& gp : ZEDiTEFD1.Gerenciadores())
        if (gp->Inicializado())
            gp->DesInicializar();
}

void OperacaoTef::ConfigurarGerenciadores()
{
    const QString pastaPrograma = QCoreApplication::applicationDirPath();
    QSettings ini(ArquivoConfiguracaoTef(), QSettings::IniFormat);
    ZEDiTEFD1.SetPathBackup(ini.value("TEF/PathBackup", QDir(pastaPrograma).filePath("TEF")).toString());
    const int vias = ViasTefMaquina();
    // The machine's receipt copies are set on these gateways only; the others print the one copy
    // the form sets, unless the settings file gives the gateway its own count (V&SPague prints two
    // whatever it is given).
    static const TZEDiTEFDTipo comViasDaMaquina[] = {
        gpTefDial,  gpTefDisc, gpHiperTef, gpCliSiTef,  gpVeSPague,  gpTefGpu,    gpBanese,  gpTefAuttar,
        gpGoodCard, gpFoxWin,  gpCliDTEF,  gpPetrocard, gpCrediShop, gpTicketCar, gpConvCard};
    for (const auto& gp : ZEDiTEFD1.Gerenciadores()) {
        ini.beginGroup(gp->Name());
        if (std::find(std::begin(comViasDaMaquina), std::end(comViasDaMaquina), gp->Tipo()) !=
            std::end(comViasDaMaquina))
            gp->SetNumVias(vias);
        if (const int proprias = ini.value("NumVias", 0).toInt(); proprias > 0)
            gp->SetNumVias(proprias);
        if (gp->Tipo() == gpTefDial) {
            gp->Habilitado = true;
            gp->ArqLOG = QDir(pastaPrograma).filePath("TEF_DIAL.log");
        }
        if (gp->Tipo() == gpCliSiTef)
            gp->ArqLOG = "CliSiTef.log";
        gp->SetArqReq(ini.value("ArqReq", gp->ArqReq()).toString());
        gp->SetArqTemp(ini.value("ArqTemp", gp->ArqTemp()).toString());
        gp->SetArqResp(ini.value("ArqResp", gp->ArqResp()).toString());
        gp->SetArqSTS(ini.value("ArqSTS", gp->ArqSTS()).toString());
        gp->SetGPExeName(ini.value("GPExeName", gp->GPExeName()).toString());
        gp->GPExeParams = ini.value("GPExeParams", gp->GPExeParams).toString();
        gp->Habilitado = ini.value("Habilitado", gp->Habilitado).toBool();
        gp->EsperaSTS = ini.value("EsperaSTS", gp->EsperaSTS).toInt();
        gp->ArqLOG = ArquivoLogTef(ini, ini.value("ArqLOG", gp->ArqLOG).toString());
        if (auto* cappta = dynamic_cast<TZEDiTEFDCappta*>(gp.get()))
            cappta->PastaBiblioteca = ini.value("PastaBiblioteca").toString();
        if (auto* proprio = dynamic_cast<TZEDiTEFDClassProgramaProprio*>(gp.get())) {
            proprio->ProprioArqTemp = ini.value("ArqTemp", proprio->ProprioArqTemp).toString().trimmed();
            proprio->ProprioArqReq = ini.value("ArqReq", proprio->ProprioArqReq).toString().trimmed();
            proprio->ProprioArqSTS = ini.value("ArqSTS", proprio->ProprioArqSTS).toString().trimmed();
            proprio->ProprioArqResp = ini.value("ArqResp", proprio->ProprioArqResp).toString().trimmed();
        }
        if (auto* ticket = dynamic_cast<TZEDiTEFDTicketCar*>(gp.get())) {
            ticket->NumLoja = ini.value("NumLoja", 0).toInt();
            ticket->NumCaixa = ini.value("NumCaixa", 0).toInt();
            // The sale's data the program asks for: this sale, one item of what this card pays
            // (the card total only when no card amount is known): an item of the whole total
            // against a card of part of it would not match the amount the request charges.
            ticket->OnObtemDadosVenda = [this](DadosVendaTicketCar& d) {
                d.NumCOO = int(QString(NumeroVenda).remove(QRegularExpression("[^0-9]")).right(9).toInt());
                d.QuantProduto = 1;
                d.VlrUnitario = ValorCartaoAtual > 0 ? ValorCartaoAtual : TextoParaValorTef(EdtTotalGeral);
                d.DescricaoProduto = "VENDA " + NumeroVenda;
            };
        }
        if (auto* banese = dynamic_cast<TZEDiTEFDBanese*>(gp.get())) {
            banese->ArqRespBkp = ini.value("ArqRespBkp", banese->ArqRespBkp).toString().trimmed();
            banese->ArqRespMovBkp = ini.value("ArqRespMovBkp", banese->ArqRespMovBkp).toString();
            banese->OnObtemInformacao = [this](int& item) { painel_->EscolherFuncaoBanese(item); };
        }
        if (auto* sitef = dynamic_cast<TZEDiTEFDCliSiTef*>(gp.get())) {
            sitef->API().PathDLL = ini.value("PastaBiblioteca").toString();
            // The server, store and terminal of the configuration screen's TEF area, unless the
            // settings file gives the gateway its own; without either, the form's own: the
            // library on this machine, its first store and terminal.
            sitef->EnderecoIP = ini.value("EnderecoIP", DaMaquina("ipsitef", "localhost")).toString();
            sitef->CodigoLoja = ini.value("CodigoLoja", DaMaquina("codigoloja", "00000000")).toString();
            sitef->NumeroTerminal =
                ini.value("NumeroTerminal", DaMaquina("numeroterminal", "SE000001")).toString();
            sitef->CNPJEstabelecimento =
                ini.value("CNPJEstabelecimento", sitef->CNPJEstabelecimento).toString();
            sitef->CNPJSoftwareHouse = ini.value("CNPJSoftwareHouse", sitef->CNPJSoftwareHouse).toString();
            sitef->OnExibeMenu = [this](const QString& titulo, const QStringList& opcoes, int& item,
                                        bool& voltar) {
                painel_->ExibirMenuComRetorno(titulo, opcoes, item, voltar);
            };
            sitef->OnObtemCampo = [this](const QString& titulo, int minimo, int maximo, int tipoCampo,
                                         TZEDiTEFDCliSiTefOperacaoCampo operacao, QString& resposta,
                                         bool& digitado, bool& voltar) {
                digitado = painel_->ObterCampoComRetorno(titulo, minimo, maximo, tipoCampo, int(operacao),
                                                         resposta, voltar);
            };
        }
        if (auto* web = dynamic_cast<TZEDiTEFDPayGoWeb*>(gp.get()))
            ConfigurarPayGoWeb(*web, ini);
        if (auto* dtef = dynamic_cast<TZEDiTEFDCliDTEF*>(gp.get())) {
            const QString terminal = Settings().text("numeroterminal").trimmed();
            dtef->NumeroTerminal = terminal.isEmpty() ? QString("001") : terminal;
            dtef->PastaBiblioteca = ini.value("PastaBiblioteca").toString();
            dtef->PastaCupons = ini.value("PastaCupons", "/DPOS3x25/CUPONS/").toString().trimmed();
            dtef->OnExibeMenu = [this](const QString& titulo, const QStringList& opcoes, int& item, bool&) {
                painel_->ExibirOpcoes(titulo, opcoes, item);
            };
            // The card kind is asked of the operator at payment; the confirmation then uses the
            // function of that same card's kind. The cards are confirmed in their order, each
            // the first not yet confirmed, and each keeps its kind as its network: the kind last
            // chosen would confirm a sale's credit card with the debit card's function.
            dtef->OnObtemInformacao = [this](int& item) {
                if (item < 0) {
                    static const QStringList opcoes{"Cartão de Crédito", "Cartão de Débito", "Cartão Voucher",
                                                    "Cartão Frota", "QR Code"};
                    static const int tipos[] = {1, 2, 3, 10, 13};
                    int escolhido = -1;
                    painel_->ExibirMenu("Tipo de cartão", opcoes, {}, escolhido);
                    item = escolhido >= 0 && escolhido < int(opcoes.size()) ? tipos[escolhido] : 0;
                    tipoCartaoDTEF_ = item;
                } else {
                    int tipo = tipoCartaoDTEF_;
                    TZEDiTEFDRespostasPendentes& pendentes = ZEDiTEFD1.RespostasPendentes;
                    for (int i = 0; i < pendentes.Count(); ++i) {
                        if (pendentes[i].TipoGP == gpCliDTEF && !pendentes[i].CNFEnviado) {
                            if (const int doCartao = pendentes[i].Rede.toInt(); doCartao > 0)
                                tipo = doCartao;
                            break;
                        }
                    }
                    item = tipo > 0 ? tipo : -1;
                }
            };
        }
        if (auto* vsp = dynamic_cast<TZEDiTEFDVeSPague*>(gp.get())) {
            vsp->ArqLOG = ArquivoLogTef(
                ini, ini.value("ArqLOG", QDir(pastaPrograma).filePath("VeSPague.log")).toString());
            // The client's own start-up script, unless the settings file names another.
            if (!ini.contains("GPExeName"))
                vsp->SetGPExeName("/VeSPague/Client/VeSPagueClient.bat");
            vsp->Aplicacao = "ZEDi_TEFDDemo";
            vsp->AplicacaoVersao = "1.0";
            vsp->EnderecoIP = ini.value("EnderecoIP", "localhost").toString();
            vsp->Porta = ini.value("Porta", "60906").toString();
            vsp->SetTimeOut(std::max(100, ini.value("TimeOut", 500).toInt()));
            vsp->OnExibeMenu = [this](const QString& titulo, const QStringList& opcoes,
                                      const QStringList& memo,
                                      int& item) { painel_->ExibirMenu(titulo, opcoes, memo, item); };
            vsp->OnObtemCampo = [this](const QString& titulo, const QString&, QChar, QString& resposta,
                                       bool& digitado) { digitado = painel_->ObterCampo(titulo, resposta); };
        }
        ini.endGroup();
    }
}

QString FormatoCampoTef::PadraoCaracteres() const
{
    if ((Digitos && Letras && Outros) || SomenteLeitura())
        return {};
    if (Outros)
        return QString("[^%1%2]*").arg(Digitos ? "" : "0-9", Letras ? "" : "A-Za-z");
    return QString("[%1%2]*").arg(Digitos ? "0-9" : "", Letras ? "A-Za-z " : "");
}

QChar FormatoCampoTef::LugarMascara() const
{
    if (Outros || SomenteLeitura())
        return u'x';
    return Digitos && Letras ? u'n' : Digitos ? u'0' : u'a';
}

void TiposEntradaCampoTef(FormatoCampoTef& formato, std::uint8_t tiposEntrada)
{
    formato.Digitos = (tiposEntrada & PWTYP_Numerico) != 0;
    formato.Letras = (tiposEntrada & PWTYP_Alfabetico) != 0;
    // The bit PWTYP_AlfaNumEsp adds to letters and digits.
    formato.Outros = (tiposEntrada & (PWTYP_AlfaNumEsp & ~PWTYP_AlfaNume)) != 0;
}

void OperacaoTef::ConfigurarPayGoWeb(TZEDiTEFDPayGoWeb& web, QSettings& ini)
{
    TZEDiTEFPGWebAPI& api = web.API();
    api.PastaBiblioteca = ini.value("PastaBiblioteca").toString();
    api.SetPontoCaptura(ini.value("PontoCaptura").toString());
    api.PortaPinPad = ini.value("PortaPinPad", api.PortaPinPad).toInt();
    api.ConfirmarTransacoesPendentes =
        ini.value("ConfirmarTransacoesPendentes", api.ConfirmarTransacoesPendentes).toBool();
    api.PerguntarCartaoDigitadoAposCancelarLeitura = ini.value("PerguntarCartaoDigitadoAposCancelarLeitura",
                                                               api.PerguntarCartaoDigitadoAposCancelarLeitura)
                                                         .toBool();
    // A CNPJ the library would refuse is left out here; the check names it when the gateway
    // starts with it set.
    const QString cnpj = ini.value("CNPJEstabelecimento").toString();
    try {
        api.SetCNPJEstabelecimento(cnpj);
    } catch (const EZEDiTEFErro& e) {
        AdicionarMemo(e.Mensagem());
    }
    // The library's menus and fields in the form's dialogs; nothing chosen or typed cancels. The
    // menu comes up on the option the library proposes.
    api.OnExibeMenu = [this](const QString& titulo, const QStringList& opcoes, int& item, bool& cancelado) {
        int escolhido = -1;
        painel_->ExibirMenu(titulo, opcoes, {}, escolhido, item);
        cancelado = escolhido < 0 || escolhido >= int(opcoes.size());
        if (!cancelado)
            item = escolhido;
    };
    api.OnObtemCampo = [this](const TZEDiTEFPGWebAPIDefinicaoCampo& campo, QString& resposta, bool&,
                              bool& cancelado) {
        FormatoCampoTef formato{.TamanhoMinimo = campo.TamanhoMinimo,
                                .TamanhoMaximo = campo.TamanhoMaximo,
                                .Mascara = campo.Mascara,
                                .Oculto = campo.OcultarDigitacao,
                                .AceitaVazio = campo.AceitaVazio};
        TiposEntradaCampoTef(formato, campo.TiposEntrada);
        cancelado = !painel_->ObterCampoFormatado(campo.Prompt, formato, resposta);
    };
    api.OnExibeMensagem = [this](const QString& mensagem, TZEDiTEFPGWebAPITerminalMensagem terminal, int) {
        if (terminal != tmCliente)
            ZEDiTEFD1.DoExibeMsg(mensagem.isEmpty() ? opmRemoverMsgOperador : opmExibirMsgOperador, mensagem);
        if (terminal != tmOperador)
            ZEDiTEFD1.DoExibeMsg(mensagem.isEmpty() ? opmRemoverMsgCliente : opmExibirMsgCliente, mensagem);
    };
    // The PIN-pad works on its own: the input is given back and the cancel offered meanwhile.
    api.OnAguardaPinPad = [this](TZEDiTEFPGWebAPIOperacaoPinPad, bool& cancelar) {
        if (!painel_->BotaoCancelarVisivel()) {
            if (ZEDiTEFD1.MouseTecladoBloqueado())
                ZEDiTEFD1.BloquearMouseTeclado(false);
            painel_->MostrarEspera("Tecle \"ESC\" para cancelar.");
            painel_->MostrarBotaoCancelar(true);
        }
        QCoreApplication::processEvents();
        cancelar = CancelarEspera;
    };
}

bool OperacaoTef::ConfirmaPendenteNoInicio(const TZEDiTEFDResp& resposta)
{
    if (resposta.TipoGP != gpPayGoWeb)
        return false;
    auto* web = dynamic_cast<TZEDiTEFDPayGoWeb*>(&ZEDiTEFD1.TEF(gpPayGoWeb));
    return web && web->API().ConfirmarTransacoesPendentes;
}

void OperacaoTef::IniciarOperacao()
{
    CancelarEspera = false;
    painel_->MostrarBotaoCancelar(false);
}

void OperacaoTef::AdicionarMemo(const QString& linha)
{
    painel_->AdicionarMemo(MascararDadosCartao(linha));
}

void OperacaoTef::LigarEventos()
{
    TZEDiTEFD& tef = ZEDiTEFD1;
    tef.OnExibeMsg = [this](TZEDiTEFDOperacaoMensagem op, const QString& msg, int& r) {
        ExibirMensagem(op, msg, r);
    };
    tef.OnAguardaResp = [this](const QString& arquivo, int segundos, bool& interromper) {
        if (ZEDiTEFD1.GPAtual() != gpVeSPague && ZEDiTEFD1.GPAtual() != gpCliSiTef) {
            painel_->MostrarEspera("Aguardando: " + arquivo + " " + QString::number(segundos));
        } else if (arquivo == "23" && !painel_->BotaoCancelarVisivel()) {
            // The client waits on the operator: the input is given back and the cancel offered.
            if (ZEDiTEFD1.MouseTecladoBloqueado())
                ZEDiTEFD1.BloquearMouseTeclado(false);
            painel_->MostrarEspera("Tecle \"ESC\" para cancelar.");
            painel_->MostrarBotaoCancelar(true);
        }
        QCoreApplication::processEvents();
        interromper = CancelarEspera;
    };
    tef.OnExibeQRCode = [this](const QString& dados) {
        painel_->MostrarQRCode(dados);
        AdicionarMemo(dados.isEmpty() ? QString("QR Code removido") : QString("QR Code exibido"));
    };
    tef.OnBloqueiaMouseTeclado = [this](bool bloqueia, bool& tratado) {
        painel_->Habilitar(!bloqueia);
        AdicionarMemo(QString("BloqueiaMouseTeclado = ") + (bloqueia ? "SIM" : "NAO"));
        tratado = false;
    };
    tef.OnRestauraFocoAplicacao = [this](bool& tratado) {
        painel_->Exibir();
        tratado = false;
    };
    tef.OnComandaECF = [this](TZEDiTEFDOperacaoECF op, TZEDiTEFDResp&, int& r) { ComandarECF(op, r); };
    tef.OnComandaECFSubtotaliza = [](double, int& r) { r = 1; };
    tef.OnComandaECFAbreVinculado = [this](const QString& coo, const QString& indice, double valor, int& r) {
        AbrirVinculado(coo, indice, valor, r);
    };
    tef.OnComandaECFImprimeVia = [this](TZEDiTEFDTipoRelatorio tipo, int via, const QStringList& linhas,
                                        int& r) { ImprimirVia(tipo, via, linhas, r); };
    tef.OnInfoECF = [this](TZEDiTEFDInfoECF op, QString& retorno) {
        retorno = "O";
        // A general number to fifteen digits: six would cut a total of ten thousand or more
        // short of its cents, and the engine would hold the sale's cards against that.
        if (op == ineSubTotal)
            retorno = QString::number(TextoParaValorTef(EdtTotalGeral), 'g', 15);
        else if (op == ineEstadoECF)
            retorno = EstadoVenda.isEmpty() ? QString("O") : EstadoVenda;
        else
            retorno = "0";
    };
    tef.OnAntesFinalizarRequisicao = [this](TZEDiTEFDReq& req) {
        if (req.Header == "CRT")
            req.GravaInformacao(777, 777, "TESTE REDECARD");
        AdicionarMemo("Enviando: " + req.Header + " ID: " + QString::number(req.ID));
    };
    tef.OnDepoisConfirmarTransacoes = [this](TZEDiTEFDRespostasPendentes& p) { ConfirmarTransacoes(p); };
    tef.OnMudaEstadoReq = [this](TZEDiTEFDReqEstado e) {
        painel_->MostrarEstado(NomeEstadoReq(e));
        CancelarEspera = false;
    };
    tef.OnMudaEstadoResp = [this](TZEDiTEFDRespEstado e) {
        painel_->MostrarEstado(NomeEstadoResp(e));
        painel_->MostrarBotaoCancelar(e == respAguardandoResposta);
    };
}

double TextoParaValorTef(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

void OperacaoTef::ExibirMensagem(TZEDiTEFDOperacaoMensagem op, const QString& mensagem, int& resultado)
{
    painel_->MostrarEstado({});
    painel_->MostrarEspera({});
    // A box waiting for the operator opens above the form, which gives up its place on top while
    // the box is up. The displays of the form itself keep it where it is.
    const auto caixa = [this](const std::function<void()>& mostrar) {
        painel_->ManterNoTopo(false);
        const auto deVolta = qScopeGuard([this] { painel_->ManterNoTopo(true); });
        mostrar();
    };
    switch (op) {
    case opmOK:
        caixa([&] { MostrarMensagem(mensagem, "Atenção", "OK"); });
        resultado = mrOK;
        break;
    case opmYesNo:
        caixa([&] { resultado = MostrarMensagem(mensagem, "Responda-me", "?") == "SIM" ? mrYes : mrNo; });
        break;
    case opmExibirMsgOperador:
    case opmRemoverMsgOperador:
        mensagemOperador_ = mensagem;
        painel_->MostrarMensagemOperador(mensagem);
        if (OpcaoTef("tefimpressoraguilhotina"))
            CortarPapel();
        break;
    case opmExibirMsgCliente:
    case opmRemoverMsgCliente:
        painel_->MostrarMensagemCliente(mensagem);
        break;
    case opmDestaqueVia: {
        const QString anterior = mensagemOperador_;
        if (OpcaoTef("tefimpressoraguilhotina"))
            CortarPapel();
        // Three seconds for the operator to tear the copy off, counted down on the label.
        for (int passo = 0; passo < 15; ++passo) {
            painel_->MostrarMensagemOperador(mensagem + " " + QString::number(3 - passo / 5));
            Clock::pause(200);
        }
        painel_->MostrarMensagemOperador(anterior);
        break;
    }
    }
    QCoreApplication::processEvents();
}

void OperacaoTef::ComandarECF(TZEDiTEFDOperacaoECF op, int& retorno)
{
    static const QStringList estados{"L", "V", "P", "R", "N"};
    GravarLog("TEF-COMANDOS", NomeOperacaoECF(op) + "\n\r" +
                                  "Index estado comando: " + QString::number(estados.indexOf(EstadoVenda)));
    switch (op) {
    case opeAbreGerencial:
        AdicionarMemo("AbreGerencial");
        break;
    case opeFechaGerencial:
    case opeFechaVinculado:
        ImprimirLinhas({"", "", "", ""});
        EdtTotalGeral = "0";
        GravarLog("TEF FIM IMPRESSÃO", "Final de impressão TEF");
        break;
    case opePulaLinhas:
        ImprimirLinhas({"", "", "", "", ""});
        Clock::pause(200);
        break;
    case opeSubTotalizaCupom:
        AdicionarMemo("SubTotalizaCupom");
        break;
    case opeFechaCupom:
        AdicionarMemo("FechaCupom");
        break;
    case opeCancelaCupom:
        AdicionarMemo("CancelaCupom");
        EstadoVenda = "L";
        ImprimirLinhas({" "});
        break;
    case opeImprimePagamentos:
        EstadoVenda = "L";
        AdicionarMemo("Imprime Pagamentos");
        break;
    }
    retorno = 1;
}

void OperacaoTef::AbrirVinculado(const QString& coo, const QString& indice, double valor, int& retorno)
{
    EstadoVenda = "L";
    AdicionarMemo("Abertura de impressão, COO:" + coo + " IndiceECF: " + indice +
                  " Valor: " + QString::number(valor, 'f', 2));
    ImprimirLinhas({"Número venda: " + NumeroVenda, QString(42, '-')});
    if (OpcaoTef("tefcabecalhovia"))
        ImprimirLinhas({"", "           COMPROVANTE DE TEF", "              VIA: CLIENTE", "", CabecalhoNome,
                        CabecalhoEndereco, CabecalhoCnpj});
    retorno = 1;
}

void OperacaoTef::ImprimirVia(TZEDiTEFDTipoRelatorio tipo, int via, const QStringList& linhas, int& retorno)
{
    EstadoVenda = "L";
    AdicionarMemo(QString("ImprimeVia, Tipo: ") + (tipo == trGerencial ? "trGerencial" : "trVinculado") +
                  " Via: " + QString::number(via));
    for (const QString& l : linhas)
        AdicionarMemo(l);
    GravarLog("TEF IMPRESSÃO VIA", "Impressão TEF: \r\n" + MascararDadosCartao(linhas.join("\r\n")));
    ImprimirLinhas(linhas);
    if (RepetirVias)
        ImprimirLinhas(linhas);
    retorno = 1;
}

void OperacaoTef::ConfirmarTransacoes(TZEDiTEFDRespostasPendentes& pendentes)
{
    for (int i = 0; i < pendentes.Count(); ++i) {
        TZEDiTEFDResp& r = pendentes[i];
        const QString valor = ValorBrasileiroTef(r.ValorTotal);
        const QString campo11 = r.Conteudo.LeInformacao(11, 0).AsString;
        GravarLog("TEF CONFIRMAÇÃO", "Confirmação de transação:\r\nConfirmado: " + r.Header +
                                         " ID: " + QString::number(r.ID) + "\r\n Rede: " + r.Rede +
                                         "\r\n NSU: " + r.NSU + "\r\n Valor: " + valor +
                                         "\r\n Campo 11: " + campo11);
        // A table of an earlier payment may be missing (an administrative run): the row is then
        // not needed, and its failure is not the operator's concern.
        if (!TefTempGravado)
            ExecutaSqlLocal(
                "insert into teftemp ( valor,formapagamento,rede,datahora,numerodocumento) value(  " +
                ValorSql(r.ValorTotal) + "," + ColocarAspas(r.Rede) + "," + ColocarAspas(r.Rede) + "," +
                DataHoraSql(QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss")) + "," +
                ColocarAspas(r.NSU) + ")");
        AdicionarMemo("Confirmado: " + r.Header + " ID: " + QString::number(r.ID));
        AdicionarMemo("Rede: " + r.Rede + " NSU: " + r.NSU + " Valor: " + valor);
        AdicionarMemo("Campo 11: " + campo11);
    }
}

void OperacaoTef::ImprimirLinhas(const QStringList& linhas)
{
    // "Quantidade de linhas pra impressão simultânea no TEF": a receipt printer that takes only
    // so many lines at once gets the text in jobs of that many lines; 0 sends it in one job.
    const int porVez = int(Settings().integer("linhastef"));
    if (porVez > 0 && linhas.size() > porVez) {
        for (qsizetype i = 0; i < linhas.size(); i += porVez)
            ImprimirLinhas(linhas.mid(i, porVez));
        return;
    }
    TRAWPrinter impressora;
    const QString nome = Settings().text("ImpressoraNotaConsumidor").trimmed();
    if (!nome.isEmpty())
        impressora.PrinterName = nome;
    impressora.DocumentTitle = "TEF";
    bool ok = impressora.Open();
    for (const QString& l : linhas)
        ok = ok && impressora.WriteLine(TRAWPrinter::PrintableText(l));
    ok = impressora.Close() && ok;
    // The printer never fails the engine's command: the receipt can be reprinted from the
    // gateway's administrative functions.
    if (!ok)
        AdicionarMemo("Falha na impressão: " + impressora.lastError());
}

void OperacaoTef::CortarPapel()
{
    TRAWPrinter impressora;
    const QString nome = Settings().text("ImpressoraNotaConsumidor").trimmed();
    if (!nome.isEmpty())
        impressora.PrinterName = nome;
    if (impressora.Open()) {
        // The receipt printer's own cut command, written apart from any data.
        impressora.WriteLine(QByteArray("\x1bm"));
        impressora.Close();
    }
}

void OperacaoTef::InicializarTefConfigurado()
{
    const int posicao = PosicaoTipoTef(Settings().text("TipoTef"));
    TZEDiTEFDIdentificacao& id = ZEDiTEFD1.Identificacao;
    id.NomeAplicacao = EstadoVariaveis().NomeModulo.trimmed();
    id.RazaoSocial = Settings().text("RazaoSocialSoftwareHouse").trimmed();
    id.SoftwareHouse = "Nivaro";
    id.VersaoAplicacao = VersaoSistema.trimmed();
    AdicionarMemo("Inicializando: " + ListaGerenciadores().value(posicaoGerenciador_));
    // A setting that names no gateway (an old "Dedicado", "TEF IP", ...) never initialises one.
    if (posicao < 0)
        throw EZEDiTEFDErro("Tipo de TEF \"" + Settings().text("TipoTef").trimmed() + "\" não reconhecido");
    // A settings file named on the configuration screen and gone would leave every gateway at its
    // defaults, failing far from the cause.
    const QString arquivo = ArquivoConfiguracaoTef();
    if (!Settings().text("ArquivoConfiguracaoTef").trimmed().isEmpty() && !QFileInfo(arquivo).isFile())
        throw EZEDiTEFDErro("Arquivo de configuração do TEF não encontrado: " + arquivo);
    ZEDiTEFD1.Inicializar(TZEDiTEFDTipo(posicao));
    AdicionarMemo("TEF Executado");
    AtualizarIndicadores();
}

void OperacaoTef::AtualizarIndicadores()
{
    posicaoGerenciador_ = int(ZEDiTEFD1.GPAtual());
    painel_->AtualizarIndicadores();
}

double OperacaoTef::CalcularSaldoRestante() const
{
    Dinheiro saldo = Dinheiro::deDouble(TextoParaValorTef(EdtTotalGeral));
    if (!ZEDiTEFD1.AutoEfetuarPagamento())
        saldo = saldo - Dinheiro::deDouble(ZEDiTEFD1.RespostasPendentes.TotalPago());
    return saldo.paraDouble();
}

void OperacaoTef::MostrarSaldoRestante()
{
    EdtRestante = QString::number(CalcularSaldoRestante(), 'f', 2);
    AdicionarMemo("Saldo Restante: " + EdtRestante);
}

void OperacaoTef::TrataErros(const QString& mensagem)
{
    painel_->Exibir();
    const bool bloqueado = ZEDiTEFD1.MouseTecladoBloqueado();
    if (bloqueado)
        ZEDiTEFD1.BloquearMouseTeclado(false);
    const QString texto = NomeUsuario + ", aconteceu um erro inesperado: \r\n" + mensagem;
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    MostrarMensagem(texto, "Atenção", "OK", opcoes);
    GravarLog("TEF-Exception", texto);
    painel_->MostrarEstado("Exception");
    painel_->MostrarEspera(QString(mensagem).replace("\r\n", " "));
    painel_->MostrarMensagemOperador({});
    painel_->MostrarMensagemCliente({});
    if (bloqueado)
        ZEDiTEFD1.BloquearMouseTeclado(true);
}
