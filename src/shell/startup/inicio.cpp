#include "shell/startup/inicio.h"
#include "account/ui/vida_cliente.h"
#include "checkout/ui/lista_produtos_tela.h"
#include "checkout/ui/validade_tela.h"
#include "counter/ui/vidracaria_tela.h"
#include "printing/ui/lista_transferencia.h"
#include "products/ui/units/unidade_relacionada_escolha.h"
#include "stock/ganchos_estoque.h"
#include "stock/ui/janelas_estoque.h"
#include "stock/ui/kit_tela.h"

#include "fiscal/cte/ui/tela_cte.h"
#include "fiscal/dfe/issuing/certificado_empresa.h"
#include "fiscal/mdfe/ui/tela_mdfe.h"
#include "fiscal/nfce/issuing/pre_validacao.h"
#include "fiscal/nfce/issuing/reenvio_nfce.h"
#include "fiscal/nfce/ui/emissao_movimento_nfce.h"
#include "fiscal/nfce/ui/form_nfce.h"
#include "fiscal/nfe/incoming/ui/associa_codigos.h"
#include "fiscal/nfe/incoming/ui/janelas_captura.h"
#include "fiscal/nfe/ui/form_nfe.h"
#include "fiscal/nfse/ui/tela_nfse.h"
#include "fiscal/sat/ui/form_sat_cfe.h"
#include "fiscal/transport/ui/tela_transporte.h"
#include "shell/startup/support_files.h"

#include "checkout/ui/tela_caixa.h"
#include "core/session/qv_tempo.h"
#include "core/session/sessao.h"
#include "counter/ui/tela_balcao.h"
#include "payment/ui/janelas_pagamento.h"
#include "tef/ui/pagamento_tef.h"
#include "till/nfce_caixa.h"
#include "till/ui/utilitario_caixa.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include "admin/ui/backup_arq.h"
#include "admin/ui/frm_escolher_maquina.h"
#include "admin/ui/janelas_admin.h"
#include "boleto/receivables/janelas_boleto.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "devices/printer_hook.h"
#include "devices/printer_hook_brands.h"
#include "documents/deliveries/entrega_montagem.h"
#include "documents/ui/estoque_saida.h"
#include "organizer/ui/janelas_organizador.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/application.h"
#include "platform/widgets/qt_dialogs.h"
#include "printing/ui/listagem_tabela.h"
#include "printing/ui/printer_choice.h"
#include "production/ui/janelas_producao.h"
#include "products/ui/grid/grade_lancamento.h"
#include "products/ui/labels/janelas_etiquetas.h"
#include "products/ui/registry/janelas_produtos.h"
#include "products/ui/units/unidade_relacionada_escolha.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/cadastro_cliente.h"
#include "registries/ui/etiquetas_documentos.h"
#include "registries/ui/janelas_cadastros.h"
#include "schema/generico_db.h"
#include "shell/login/login_frame.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/configuracao_mysql.h"
#include "shell/startup/janelas_financeiro_programa.h"
#include "shell/startup/marketing.h"
#include "shell/startup/servicos_fiscais.h"
#include "shell/startup/variaveis.h"
#include "shell/support/janelas_suporte.h"
#include "tables/impressao_tabela.h"
#include "tables/ui/editores_transporte.h"
#include "tables/ui/janelas_tabelas.h"
#include "widgets/display_service.h"
#include "widgets/frm_aviso.h"
#include "widgets/transferir.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

QString& TituloAplicacao = SessaoDoPrograma.sessao.TituloAplicacao;
QString& NomeModuloRerazaz = SessaoDoPrograma.sessao.NomeModuloRerazaz;
QString& NomeArquivoPrograma = SessaoDoPrograma.sessao.NomeArquivoPrograma;
bool& EdicaoNuvem = SessaoDoPrograma.sessao.EdicaoNuvem;

namespace {
// Steps 2 to 6 below, the global state's creation, the database activation and the main
// window's structuring of the tables before the login.
constexpr int PassosInicio = 26;

QString Legenda(const QString& etapa)
{
    return " Nivaro Zefra - Versão " + (Marketing ? Marketing->Versao : VersaoSistema) + etapa;
}
} // namespace

void PrepararPrograma()
{
    // 1.
    TituloAplicacao = " Nivaro Zefra";
    QGuiApplication::setApplicationDisplayName(TituloAplicacao.trimmed());
    // 2.
    if (!Marketing)
        Marketing = new TMarketing();
    LegendaMarketing(Legenda({}));
    // One step of the gauge per step of the start-up below, the creation of the global state
    // and the database activation included, so that it fills as the work gets done.
    Marketing->Andamento->setMaximum(PassosInicio);
    Marketing->Andamento->setValue(0);
    Marketing->show();
    Bombear();
    AvancarAndamento();
    Bombear();
    // 3.
    LegendaMarketing(Legenda(" [Menu]"));
    if (!MenuPrincipal)
        MenuPrincipal = new TMenuPrincipal();
    RegistrarLoginPrincipal();
    AvancarAndamento();
    // 4.
    LegendaMarketing(Legenda(" [Config]"));
    TVariaveis& variaveis = VariaveisGlobais();
    variaveis.FormCreate();
    AvancarAndamento();
    Bombear();
    // 5. The version column's name is the first text bound to the activation: the database
    // comes up inside this assignment, while SistemaAtivo is still empty.
    EdicaoNuvem = false;
    NomeModuloRerazaz = "ZefraRerazaz";
    NomeArquivoPrograma = "nivarodesktopzefra";
    variaveis.PastaBotoes = "zefra";
    variaveis.AlterarTexto(&TVariaveis::NomeModulo, "Nivaro Rerazaz Zefra");
    variaveis.AlterarTexto(&TVariaveis::NomeVariavelVersaoConfig, "Versaozefra");
    variaveis.AlterarTexto(&TVariaveis::NomeVariavelVersaoRede, "Versaozefra");
    variaveis.AlterarTexto(&TVariaveis::SistemaAtivo, "Zefra");
    AvancarAndamento();
    Bombear();
    // 6.
    LegendaMarketing(Legenda(" [Arquivos]"));
    GenericoDbGlobal().DataModuleCreate();
    AvancarAndamento();
    // 7. Leftovers of an update; one that cannot be removed stays.
    for (const char* sobra : {"nivarozefra.zip", "nivarozefra.exe", "zefra.zip", "zefra.exe"})
        QFile::remove(CaminhoSistema(sobra));
}

void RegistrarJanelasDoPrograma()
{
    RegistrarJanelasSuporte();
    RegistrarJanelasCadastros();
    RegistrarJanelasEtiquetas();
    RegistrarJanelasProdutos();
    RegistrarJanelasBoleto();
    RegistrarJanelasTef();
    RegistrarJanelasCaixa();
    RegistrarJanelasBalcao();
    RegistrarJanelasTill();
    RegistrarJanelasPagamento();
    // The MDF-e screen reads the company's A1 certificate where the company registry keeps it.
    RegistrarJanelasMDFe([](const QString& empresa) {
        return CertificadoMDFe{ArquivoCertificadoEmpresa(empresa), SenhaCertificadoEmpresa(empresa)};
    });
    RegistrarJanelasCTe([](const QString& empresa) {
        return CertificadoCTe{ArquivoCertificadoEmpresa(empresa), SenhaCertificadoEmpresa(empresa)};
    });
    // The NFS-e screen signs with the same company certificate.
    RegistrarJanelasNFSe([](const QString& empresa) {
        return CertificadoNFSe{ArquivoCertificadoEmpresa(empresa), SenhaCertificadoEmpresa(empresa)};
    });
    RegistrarJanelasFinanceiroPrograma();
    RegistrarJanelasTabelas();
    // The CT-e and MDF-e forms (one transport screen) edit a document's groups on the
    // lookup-table screen.
    TelaTransporte::EditorAuxiliar() = [](const QString& editor, const QStringList& argumentos) {
        if (!AbrirEditorTransporte(editor, argumentos))
            FuncaoIndisponivel(editor);
    };
    // The system messages' button runs the fiscal pre-validation of every company.
    ValidacaoFiscalTabelaInstalada() = [] { PreValidarEmissaoFiscal({}, {}); };
    RegistrarListagensTabelas();
    RegistrarJanelasDocumentos();
    RegistrarJanelasEntregas();
    // The NFC-e form: the documents screen's "NFC-e", its schema download the start-up's.
    RegistrarJanelasNFCe([](bool forcar) { VerificarSchemasNFe(forcar); });
    // The NF-e form: the documents screen's "NF-e".
    RegistrarJanelasNFe();
    InstalarGradeMovimento([](const QString& recno, const QString& codigo, const QString& empresa,
                              const QString& numero, const QString& qtde, const QString& tipo) {
        return TGradeLancamento::AbrirCamposGrade(recno, codigo, empresa, numero, qtde, tipo, {});
    });
    InstalarAbridorMovimento(
        [](const QString& numero, const QString& recno) { AbrirMovimentoUnico(numero, recno); });
    InstalarKitMovimento([](const QString& empresa, const QString& numero, const QString& kit,
                            const QString& maquina, const QString& tipo) {
        TKitTmpForm janela;
        return janela.MontarKit(empresa, numero, kit, maquina, tipo);
    });
    InstalarValidadeMovimento(
        [](const QString& codigo, const QString& empresa, const QString& lote, const QString& tipoNome) {
            return TGeralValidade::ExecutarValidade(codigo, empresa, lote, tipoNome);
        });
    InstalarVidracariaMovimento([](const QString& vendedor, const QString& origem, const QString& empresa,
                                   const QString& numero, const QString& maquina, const QString& tipo) {
        TVidracaria::Executar(vendedor, origem, empresa, numero, maquina, tipo);
    });
    InstalarEtiquetasEnderecoMovimento(&MostrarEtiquetasDocumentos);
    // The documents' customer picker is the customer account; their product search the point
    // of sale's product list.
    InstalarClienteMovimento(
        [](const QString& cliente, const QString& empresa, const QString& origem, const QString& modo) {
            const TVidaCliente::ResultadoEscolha r =
                TVidaCliente::VidaMostrarEscolha(cliente, empresa, {}, modo, origem);
            return ClienteEscolhidoMovimento{r.escolha.Fantasia, r.escolha.IdCliente,
                                             r.escolha.IdClientePotencial, r.escolha.NomeAnimal};
        });
    InstalarProdutoMovimento([](const QString& empresa, const QString&, const QString& condicao) {
        TListaProdutosCaixa lista;
        lista.modo = "N";
        lista.Abrir(empresa, condicao);
        ExecModal(lista);
        return ProdutoEscolhidoMovimento{lista.ProdutoEscolhido, lista.CodigoFornecedorEscolhido};
    });
    InstalarCadastroClienteMovimento([](const QString& nome, const QString& empresa) {
        AbrirCadastroCliente(nome, empresa, {}, {}, nullptr);
    });
    InstalarCadastroTabelaMovimento([](const QString& tabela, const QString& direito, QWidget* controle) {
        AbrirCadastroTabela(tabela, {}, direito, controle);
    });
    InstalarUnidadeRelacionadaMovimento(
        [](const QString& idEstoque, const QString& codigo, const QString& tipoPreco, const QString& empresa) {
            AbrirUnidadeRelacionada(idEstoque, codigo, tipoPreco, empresa);
        });
    RegistrarJanelasEstoque();
    RegistrarJanelasAdmin();
    RegistrarJanela("TConfiguracaoMySql", [] {
        TConfiguracaoMySql configuracao;
        configuracao.ConfigMySql("EDICAO");
    });
    RegistrarJanelasOrganizador();
    RegistrarJanelasProducao();
    RegistrarJanelasSat();
    // The documents screen's "Compra" (a purchase from its supplier's XML) and "Gerar Xml".
    RegistrarJanelasCapturaNFe();
    // The code association's product search is the point of sale's product list.
    InstalarProcuraProdutoAssociacao(
        [](const QString& empresa, const QString& modulo, const QString& condicao) {
            return TListaProdutosCaixa::Mostrar(empresa, modulo, condicao);
        });
    InstalarGanchosEstoque({.imprimirTransferencia =
                                [](Dataset& lista, const QString& origem, const QString& destino) {
                                    ImprimirListaTransferencia(lista, origem, destino);
                                },
                            .abrirUnidadeRelacionada =
                                [](const QString& produto, const QString& tipoPreco, const QString& empresa) {
                                    AbrirUnidadeRelacionada(produto, {}, tipoPreco, empresa);
                                }});
    RegistrarJanela("EscolherImpressora", [] { EscolherImpressora(); });
    // The cash desk's NFC-e of a posted movement goes to the NFC-e form; the 30-second timer
    // starts the background re-send of this workstation's offline and pending NFC-e.
    InstalarEmissorNfceMovimento([](const QString& numero, const QString& empresa, const QString& tabela) {
        EmitirNFCeMovimento(numero, empresa, tabela);
    });
    GanchosDoTempo().verificarReenvioNFCe = VerificarReenvioNFCe;
}

int IniciarPrograma(Application& app)
{
    DialogService::install(std::make_unique<QtDialogs>());
    InstalarJanelaMensagens();
    InstalarJanelasProgresso();
    // Every window fits a laptop's screen, its controls scrolled into view where it is too big.
    InstalarAjusteTelas();
    InstalarJanelaTransferencia();
    InstalarJanelaAvisos();
    InstalarServicosFiscais();
    RegistrarJanelasDoPrograma();
    // The receipt printers' USB libraries the program can drive through a "DLL" port; the list
    // is emptied when the program ends, however it leaves.
    RegistrarHooksDasMarcas();
    struct FimDosHooks
    {
        ~FimDosHooks() { EsvaziarHooksRegistrados(); }
    } fimDosHooks;
    // An exception no handler caught is logged and told to the user; the program goes on.
    Application::setErrorHandler([](const QString& texto, const QString& onde) {
        GravarLog("ERRO", onde + "\r\n" + texto);
        MostrarMensagem(NomeUsuario + ", ocorreu um erro inesperado e a operação não foi concluída:\r\n" +
                            texto,
                        "Atenção", "ERRO", {.cor = Vermelho});
    });
    RegistrarBackup();
    if (!EscolherCodigoMaquina)
        EscolherCodigoMaquina = TFrmEscolherMaquina::Executar;
    ParametroPrograma = QCoreApplication::arguments().value(1);
    try {
        PrepararPrograma();
    } catch (const SilentAbort&) {
        // A start-up step gave up after telling the user why.
        return 1;
    }
    Bombear();
    MenuPrincipal->show();
    const int fim = app.exec();
    // A background re-send still running works with the program's state, which the statics take
    // down after this; its thread would be destroyed while it runs.
    EsperarReenvioNFCe();
    return fim;
}
