// What every button of the pharmacy edition's menus opens, and what each F3 lookup's Editar opens:
// one table, pressed button by button against the program's own window registrations. A
// subsystem that builds a window adds or changes its rows here.

#include "../../core/net/peers.h"
#include "../support/video_aulas.h"
#include "account/ui/form_dre.h"
#include "account/ui/vida_cliente.h"
#include "admin/ui/configuracao_global.h"
#include "checkout/consultas_caixa.h"
#include "checkout/ui/tela_caixa.h"
#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/files/ajuda.h"
#include "core/net/servicos_rede.h"
#include "core/services/janelas_registradas.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "counter/ui/tela_balcao.h"
#include "counter/ui/vidracaria_tela.h"
#include "documents/deliveries/entrega_montagem.h"
#include "documents/deliveries/pesquisa_satisfacao_tela.h"
#include "documents/ui/estoque_saida.h"
#include "documents/ui/frete_documento.h"
#include "finance/ganchos_financeiro.h"
#include "fiscal/cte/ui/tela_cte.h"
#include "fiscal/mdfe/ui/tela_mdfe.h"
#include "fiscal/nfe/incoming/ui/consulta_portal.h"
#include "fiscal/nfe/incoming/ui/nfe_destinadas.h"
#include "fiscal/nfe/incoming/ui/nota_entrada_xml.h"
#include "fiscal/nfe/ui/form_nfe.h"
#include "fiscal/sat/ui/form_sat_cfe.h"
#include "payment/ui/tela_pagamento.h"
#include "platform/sql/clock.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "platform/widgets/image_gen.h"
#include "printing/ui/designer_relatorio.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/show_memo.h"
#include "products/ui/labels/codigo_barra.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/cadastro_cliente.h"
#include "registries/ui/mala_direta.h"
#include "schema/table_registry.h"
#include "shell/main/frame_menu.h"
#include "shell/main/frame_menu_estoque.h"
#include "shell/main/frame_menu_zefra.h"
#include "shell/main/frame_sub_menu.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/inicio.h"
#include "shell/startup/servicos_fiscais.h"
#include "shell/startup/support_files.h"
#include "shell/startup/variaveis.h"
#include "support/widgets/digitar_grade.h"
#include "support/zefra_test.h"
#include "tables/descricao_tabela.h"
#include "tables/impressao_tabela.h"
#include "tables/ui/tabelas_admin.h"
#include "till/ui/consumidor_telas.h"
#include "till/ui/utilitario_caixa.h"
#include "widgets/janela_retorno_estoque.h"
#include "widgets/screen_helpers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>

namespace {

enum class Abre {
    Janela,       // a window of that class (modal, or shown)
    SemEspera,    // a window of that class shown without waiting (the module menus' tables)
    Aviso,        // the notice that the function named is not available (a subsystem not built yet)
    Mensagem,     // a message containing the text (the button's own refusal)
    Ajuda,        // the help file named
    Login,        // the user leaves to the login
    Nada,         // nothing, by design
    Desabilitado, // the button is disabled for every user, by design
};

struct Alcance
{
    const char* onde;  // the area caption, "Submenu", or "F3" (the lookup of a table)
    const char* botao; // the button's object name, the table name, or "" for the area itself
    Abre abre;
    const char* alvo;
};

// clang-format off
const Alcance Alcances[] = {
    // Windows opened by name from other areas.
    {"Janela", "TBoletoBancario", Abre::Janela, "TBoletoBancario"},
    {"Janela", "TParlenkOrganizerGestaoAtividade", Abre::Janela, "TParlenkOrganizerGestaoAtividade"},
    {"Janela", "TBaixaMultipla", Abre::Janela, "TBaixaMultipla"},
    {"Janela", "TCprContas", Abre::Janela, "TCprContas"},
    // The customer account, and the cash desk's "Conta cliente" on it.
    {"Janela", "TVidaCliente", Abre::Janela, "TVidaCliente"},
    {"Janela", "TContaCliente", Abre::Janela, "TVidaCliente"},
    // The pre-printed booklet's layout, from the global configuration's "Configurar Carnê" too.
    {"Janela", "TDefineCarne", Abre::Janela, "TDefineCarne"},
    {"Configuração global", "BtConfigurarCarne", Abre::Janela, "TDefineCarne"},
    // The customer contract, from the customer registry's "Contratos" and the account's button.
    {"Cadastro cliente", "BtContrato", Abre::Janela, "TNivaroContrato"},
    {"Conta cliente", "BtContrato", Abre::Janela, "TNivaroContrato"},
    // The label sheet's layout, from the mail-merge panel's "Configurar" of the customer registry.
    {"Cadastro cliente", "ConfigurarEtiqueta", Abre::Janela, "TConfiguracaoEtiqueta"},
    // The activities and procedures of the organizer, by their entry method's name.
    {"Janela", "TTabelasAdmin.EditarNucleoIcAtividade", Abre::Janela, "TTabelasAdmin"},
    // Documents opened by their kind: an entry of the payables and receivables.
    {"Documento", "Financeiro", Abre::Janela, "TCprContas"},
    {"Documento", "Movimento", Abre::Janela, "TEstoqueSaida"},
    // The production screen, on an order or on the whole list.
    {"Documento", "Produção", Abre::Janela, "TMovimentoProducao"},
    {"Janela", "TMovimentoProducao", Abre::Janela, "TMovimentoProducao"},
    // The union records, each alone on the lookup-table screen (the organizer's links to them).
    {"Documento", "sindicatodocumento", Abre::Janela, "TTabelasAdmin"},
    {"Documento", "sindicatolicitacao", Abre::Janela, "TTabelasAdmin"},
    {"Documento", "sindicatocomunicacao", Abre::Janela, "TTabelasAdmin"},
    {"Documento", "sindicatojuridico", Abre::Janela, "TTabelasAdmin"},
    {"Documento", "sindicatoprocesso", Abre::Janela, "TTabelasAdmin"},
    {"Documento", "sindicatodespesa", Abre::Janela, "TTabelasAdmin"},
    // The service invoice of a movement, from the commercial-documents toolbar.
    {"Documento", "NFS-e", Abre::Janela, "TNFSEletronica"},
    // The payment plan (the organizer and the cash desk) and the receipt (the accounts screen).
    {"Documento", "TPagamentoVenda", Abre::Janela, "TPagamentoVenda"},
    {"Documento", "Recibo", Abre::Janela, "TReciboNovo"},
    {"Janela", "TCertificadoDigital", Abre::Janela, "TCertificadoDigital"},
    {"Janela", "TEstoqueSaida", Abre::Janela, "TEstoqueSaida"},
    // The cash desk's payment (F5), item discount (F10, which needs an open sale) and the
    // pharmacy programme's button, also opened by the counter.
    {"Janela", "TCaixaPagamento", Abre::Janela, "TCxPagamento"},
    {"Janela", "TCaixaDesconto", Abre::Mensagem, "Não existem itens lançados para dar desconto/acréscimo"},
    {"Janela", "TFarmaciaPopular", Abre::Janela, "TformFarmacia"},
    {"Janela", "TFarmaciaPopularSolicitacao", Abre::Mensagem, "Lançe o medicamento antes de solicitar!"},
    // The cash desk's "TEF administração" (its utilities screen is not built yet) asks for the
    // gateway first on a machine without one.
    {"Janela", "TTefNaoFiscal.ExecutarAdministrativoTef", Abre::Mensagem, "tipo de tef que está utilizando"},
    // The cash desk's F11 opens the utilities menu by name, and the cash windows are registered too.
    {"Janela", "TCaixaUtil", Abre::Janela, "TCaixaGeralUtilitario"},
    // The checkout's consumer tax-number question on paying opens the prompt with the sale's customer.
    {"Janela", "TCaixaGeralNotaPaulista.ClienteAtual", Abre::Janela, "TCaixaGeralNotaPaulista"},
    {"Janela", "TCaixaGeralEntradaDinheiro", Abre::Janela, "TCaixaGeralEntradaDinheiro"},
    {"Janela", "TCaixaGeralSaidaDinheiro", Abre::Janela, "TCaixaGeralSaidaDinheiro"},
    {"Janela", "TCxFechaCaixaOperador", Abre::Janela, "TCxFechaCaixaOperador"},
    // Each button of that menu, for a supervisor holding the cash rights.
    {"Útil caixa", "BtCaixaEntrada", Abre::Janela, "TCaixaGeralEntradaDinheiro"},
    {"Útil caixa", "BtCaixaRetirada", Abre::Janela, "TCaixaGeralSaidaDinheiro"},
    // The report selection asks its release first, every time: nobody here may give it.
    {"Útil caixa", "BtRelatorio", Abre::Mensagem, "nenhum usuário tem direito a liberar [Autorização para Relatório]"},
    {"Útil caixa", "BtFechamentoSupervisor", Abre::Janela, "TCxFechaCaixaSupervidor"},
    {"Útil caixa", "BtEditarCaixa", Abre::Janela, "TApuracaoCaixa"},
    // Nobody holds the release right in this database: the release says so.
    {"Útil caixa", "BtReimprimirVenda", Abre::Mensagem, "nenhum usuário tem direito a liberar [Reimpressão Venda]"},
    {"Útil caixa", "BtExcluirVenda", Abre::Nada, ""},
    {"Útil caixa", "BtCpfEcf", Abre::Janela, "TCaixaGeralNotaPaulista"},
    {"Útil caixa", "BtNfe", Abre::Janela, "TCxNotaFiscal"},
    {"Útil caixa", "BtNfce", Abre::Janela, "TNFCeMenuFuncoes"},
    {"Útil caixa", "BtSat", Abre::Nada, ""},
    {"Útil caixa", "BtTefAdm", Abre::Mensagem, "tipo de tef que está utilizando"},
    {"Útil caixa", "BtEditarMovimento", Abre::Janela, "TEstoqueSaida"},
    {"Útil caixa", "BtCalcular", Abre::Janela, "TCalculadora"},
    {"Útil caixa", "BtPonto", Abre::Janela, "TPontoEletronico"},
    {"Útil caixa", "BtSair", Abre::Nada, ""},
    {"Útil caixa", "BtFechamentoOperadora", Abre::Janela, "TCxFechaCaixaOperador"},
    {"Útil caixa", "BtFtp", Abre::Janela, "TAntena"},
    // On a SAT workstation the same menu shows "Administração SAT" in place of the NFC-e button.
    {"Útil caixa SAT", "BtSat", Abre::Janela, "TFormSatCFe"},
    // The pharmacy area: the cash desk, the counter, the retained prescriptions
    // and the price-list import.
    {"Zefra", "ImMenuCaixa", Abre::Janela, "TBalcao"},
    {"Zefra", "ImMenuBalcao", Abre::Janela, "TCaixaBalcao"},
    {"Zefra", "ImMenuReceita", Abre::Janela, "TZefraReceitaRetida"},
    {"Zefra", "ImMenuPreco", Abre::Janela, "TRelImportFarmacia"},
    // The stock area.
    {"Estoque", "BtEstoque", Abre::Janela, "TEstoqueCadastro"},
    {"Estoque", "BtMovimento", Abre::Janela, "TEstoqueSaida"},
    {"Estoque", "Ajuste", Abre::Janela, "TEstoqueAjuste"},
    {"Estoque", "Sintegra60", Abre::SemEspera, "TTabelasAdmin"},
    {"Estoque", "AjustePreco", Abre::Janela, "TEstoqueAjustePreco"},
    {"Estoque", "Kit", Abre::SemEspera, "TTabelasAdmin"},
    {"Estoque", "UnirVenda", Abre::Janela, "TNotaFiscalUnica"},
    {"Estoque", "TabelaPreco", Abre::SemEspera, "TTabelasAdmin"},
    {"Estoque", "btnMDFe", Abre::Janela, "TFrmMDFe"},
    {"Estoque", "btnCTe", Abre::Janela, "TFormCTe"},
    {"Estoque", "BtGrupo", Abre::SemEspera, "TTabelasAdmin"},
    {"Estoque", "BtSubGrupo", Abre::Janela, "TTabelasAdmin"},
    {"Estoque", "GrupoxSubGrupo", Abre::Janela, "TTabelasAdmin"},
    {"Estoque", "Tributo", Abre::SemEspera, "TTabelasAdmin"},
    {"Estoque", "Natureza", Abre::SemEspera, "TTabelasAdmin"},
    {"Estoque", "Unidade", Abre::SemEspera, "TTabelasAdmin"},
    {"Estoque", "Transporte", Abre::SemEspera, "TTabelasAdmin"},
    {"Estoque", "ImMenuTransferencia", Abre::Janela, "TEstoqueTransferencia"},
    {"Estoque", "ImMenuPromocao", Abre::Janela, "TPromocoesTela"},
    {"Estoque", "BtContagem", Abre::Janela, "TFrmContagemEstoque"},
    // The utilities area: the administration screens, the screens of the configuration and
    // exchange share and the system messages' table (not built yet), and the shortcuts, which
    // start nothing while this workstation has named no program for them.
    {"Utilitários", "BtConfig", Abre::Janela, "TConfiguracaoGlobal"},
    {"Utilitários", "BtLogUsuario", Abre::Desabilitado, "always disabled"},
    {"Utilitários", "Direito", Abre::Janela, "TCadastroVendedor"},
    {"Utilitários", "BtFtp", Abre::Janela, "TAntena"},
    {"Utilitários", "BtCapturarEmpresa", Abre::Janela, "TAntena"},
    {"Utilitários", "BtMaquina", Abre::Janela, "TFrmEscolherMaquina"},
    {"Utilitários", "BtSysMsg", Abre::SemEspera, "TTabelasAdmin"},
    {"Utilitários", "ImportarTxt", Abre::Janela, "TImportarTxt"},
    {"Utilitários", "BtLogTecnico", Abre::Janela, "TCadastroLog"},
    {"Utilitários", "Arquivar", Abre::Janela, "TArquivamento"},
    {"Utilitários", "Rede", Abre::Janela, "TConfiguracaoMySql"},
    {"Utilitários", "Ativar", Abre::Janela, "TArquivamento"},
    {"Utilitários", "BtComandoSql", Abre::Janela, "TFormSql"},
    {"Utilitários", "BtIndexa", Abre::Janela, "TFormIndexa"},
    {"Utilitários", "BtRestaura", Abre::Janela, "TBackupArq"},
    {"Utilitários", "BtBackup", Abre::Janela, "TBackupArq"},
    {"Utilitários", "BtMenuBotao1", Abre::Nada, "no program configured"},
    {"Utilitários", "BtMenuBotao2", Abre::Nada, "no program configured"},
    {"Utilitários", "BtMenuBotao3", Abre::Nada, "no program configured"},
    {"Utilitários", "BtMenuBotao4", Abre::Nada, "no program configured"},
    {"Utilitários", "BtMenuBotao5", Abre::Nada, "no program configured"},
    // The module programs.
    {"Módulos", "BtFinanceiro", Abre::Janela, "TCprContas"},
    {"Módulos", "BtCobranca", Abre::Aviso, "Cobrança"},
    {"Módulos", "BtEstoque", Abre::Aviso, "Estoque"},
    {"Módulos", "Relatorio", Abre::Aviso, "Relatório + Gráfico"},
    {"Fiscal", "BtSpedPisCofins", Abre::Aviso, "Sped Pis Cofins"},
    {"Fiscal", "BtSped", Abre::Aviso, "Sped Fiscal"},
    {"Fiscal", "BtSintegra", Abre::Aviso, "Sintegra"},
    // The registries and the auxiliary tables.
    {"Tabelas", "Cliente", Abre::Janela, "TCadastroCliente"},
    {"Tabelas", "BtClientePotencial", Abre::Janela, "TClientePotencial"},
    {"Tabelas", "Setor", Abre::SemEspera, "TTabelasAdmin"},
    {"Tabelas", "Fornecedor", Abre::Janela, "TCadastroFornecedor"},
    {"Tabelas", "Vendedor", Abre::Janela, "TCadastroVendedor"},
    {"Tabelas", "OrigemIndicacao", Abre::Janela, "TTabelasAdmin"},
    {"Tabelas", "Empresa", Abre::Janela, "TTabelaEmpresa"},
    {"Tabelas", "FormaPagamento", Abre::SemEspera, "TTabelasAdmin"},
    {"Tabelas", "Dolar", Abre::Janela, "TTabelasAdmin"},
    {"Tabelas", "Estado", Abre::SemEspera, "TTabelasAdmin"},
    {"Tabelas", "Cidade", Abre::Janela, "TTabelasAdmin"},
    {"Relatórios", "Relatorio", Abre::Aviso, "Relatório + Gráfico"},
    {"Relatórios", "BtDre", Abre::Janela, "TFormDre"},
    {"Vídeo aula", "BtVideoAula", Abre::Janela, "TFrmMestre"},
    {"Atualizar", "BtAtualiza", Abre::Janela, "TFrmAtualiza"},
    // The sub-menu along the bottom.
    {"Submenu", "ImMenuTelefone", Abre::Janela, "TFrmTelefonesNivaro"},
    {"Submenu", "ImMenuPonto", Abre::Janela, "TPontoEletronico"},
    {"Submenu", "ImMenuTropper", Abre::Mensagem, "o tropper esta desativado"},
    {"Submenu", "ImMenuAgendaTelefone", Abre::Janela, "TAgenda"},
    {"Submenu", "ImMenuVideoAula", Abre::Janela, "TFrmMestre"},
    {"Submenu", "ImMenuParlenk", Abre::Janela, "TParlenkOrganizerGestaoAtividade"},
    {"Submenu", "ImMenuAgendaVisita", Abre::Janela, "TAgendaVisita"},
    // The organizer's pop-up of the sub-menu.
    {"PmParlenk", "Gráficos", Abre::Janela, "TParlenkOrganizerGraficoSelecao"},
    {"PmParlenk", "Acessar Parlenk Organizer", Abre::Janela, "TParlenkOrganizerGestaoAtividade"},
    {"PmParlenk", "Resumo das Atividades", Abre::Janela, "TParlenkOrganizerGestaoResumoPessoal"},
    {"PmParlenk", "Minhas responsabilidades na Empresa", Abre::Janela, "TFrmQvAtividade"},
    {"Submenu", "ImMenuDireitoAutoral", Abre::Janela, "TAutoria"},
    {"Submenu", "ImMenuHelp", Abre::Ajuda, "help_nivaro_operacional.chm"},
    {"Submenu", "ImMenuInfo", Abre::Janela, "TGeralInfoSistema"},
    {"Submenu", "ImMenuCalculadora", Abre::Janela, "TCalculadora"},
    {"Submenu", "ImMenuSaida", Abre::Login, ""},
    // The F3 lookups' Editar: the registries built so far; every other listed table names its
    // editor on the auxiliary tables' screen, which is not built yet (checked below).
    {"F3", "cliente", Abre::Janela, "TCadastroCliente"},
    {"F3", "fornec", Abre::Janela, "TCadastroFornecedor"},
    {"F3", "dentista", Abre::Janela, "TTabelaDentista"},
    {"F3", "clipot", Abre::Janela, "TClientePotencial"},
    {"F3", "vendedor", Abre::Nada, "listed without an editor"},
    {"F3", "projetoetapascript", Abre::Nada, "listed without an editor"},
};
// clang-format on

// Every right the menus check, so that every button is enabled.
const QStringList TodosOsDireitos = {"formapagamentover",
                                     "caixaver",
                                     "balcaover",
                                     "zefradocumentover",
                                     "estadover",
                                     "cidadever",
                                     "aeivercliente",
                                     "fornecedorver",
                                     "vendedorver",
                                     "empresaver",
                                     "dolarver",
                                     "parlenkorganizersetorver",
                                     "clientepotencialver",
                                     "origemindicacaover",
                                     "geralrelatoriover",
                                     "graficover",
                                     "drever",
                                     "agendaver",
                                     "pontover",
                                     "doutorver",
                                     "cprverpagar",
                                     "cprverreceber",
                                     "cprincluirpagar",
                                     "cpralterarpagar",
                                     "estverestoque",
                                     "movimentover",
                                     "verajusteestoque",
                                     "versintegra",
                                     "verajusteprecoestoque",
                                     "verkit",
                                     "estoqueunirvendas",
                                     "estoquemultiplover",
                                     "vergrupo",
                                     "versubgrupo",
                                     "grusubver",
                                     "vertributo",
                                     "vernatureza",
                                     "verunidade",
                                     "transportesver",
                                     "estoquetransfere",
                                     "tabelaestoquepromocao",
                                     "contagemver",
                                     "utilitarioconfigurar",
                                     "utilitariodireitos",
                                     "utilitarioftp",
                                     "utilitariocapturarempresa",
                                     "utilitarioimportartxt",
                                     "verlog",
                                     "utilitarioarquivar",
                                     "systemrede",
                                     "utilitarioativar",
                                     "systemsql"};

class ReachabilityTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    // Windows read this machine's work tables on the scratch database.
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        // The whole shop database, as the windows read what they need at once.
        const QStringList todas = SchemaTemplate::tables();
        tabelas(todas);
        if (!todas.contains("videoaula")) {
            ASSERT_TRUE(CriarTabelaRegistrada("CriaVideoAula", &QvDbGlobal().Rede));
        }
        // The software-house lookups the table opener reaches are made by their own routines.
        for (const auto& [tabela, rotina] : {std::pair{"projetotaborigem", "CriaProjetoTabOrigem"},
                                             std::pair{"projetotabtipo", "CriaProjetoTabTipo"}})
            if (!todas.contains(tabela)) {
                ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede));
            }
        // The installation folder is named after the test's database, as the program's is.
        pasta = PastaSistema;
        QDir().mkpath(pasta + "/help");
        QFile(pasta + "/help/help_nivaro_operacional.chm").open(QIODevice::WriteOnly);
        // The shop's own files folder, where the service invoice's component keeps its settings
        // file (without it the NFS-e screen says so and closes); the fiscal components take the
        // installation folder for theirs, as the program's start gives it to them.
        QDir().mkpath(pasta + "/Arquivos");
        InstalarServicosFiscais();
        // The support contacts' picture, which the contacts window shows.
        QImage contatos(40, 30, QImage::Format_RGB32);
        contatos.fill(Qt::white);
        ASSERT_TRUE(contatos.save(pasta + "/telefonenivaro.bmp", "BMP"));
        // The database is up: the pharmacy area's activation finds its settings read.
        QFile ini(pasta + "/nivaro.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("LOCAL IP\r\n");
        ini.close();
        ConfiguracaoRedeLida = true;
        // The maker's video lessons are on this server; any listening port stands for the
        // internet.
        RestaurarServicosRede();
        ApontarVideoAulas(*db, sonda.port);
        TVariaveis& v = VariaveisGlobais();
        v.NomeModulo = "Nivaro Rerazaz Zefra";
        v.SistemaAtivo = "Zefra";
        v.ListaDireitos = TodosOsDireitos;
        NomeUsuario = "ANA";
        EmpresaUsuario = "LOJA";
        // The user's company, for the windows opened for it by name (the certificate dialog).
        if (count("select count(*) from empresa where descricao='LOJA'") == 0)
            db->exec("insert into empresa (descricao,siglaestado,ativo) values ('LOJA','BA','S')");
        // A configured workstation's default company, which the pharmacy's screens ask for.
        EmpresaPadrao = "LOJA";
        anteriorAjuda = AbridorAjuda;
        AbridorAjuda = [this](const QString& caminho, int) {
            ajudas << caminho;
            return true;
        };
        TMenuPrincipal::AbrirLoginPrincipal() = [this](TMenuPrincipal& principal, QLabel*) {
            ++logins;
            return new QWidget(&principal);
        };
        RegistrarJanelasDoPrograma();
        // What the program's start installs for its windows.
        InstalarAjusteTelas();
        janela = std::make_unique<TMenuPrincipal>();
        janela->resize(1280, 800);
        dialogos.closeUnexpected = true;
    }
    void TearDown() override
    {
        janela.reset();
        AbridorAjuda = anteriorAjuda;
        RestaurarServicosRede();
        if (!pasta.isEmpty())
            QDir(pasta).removeRecursively();
        ZefraTest::TearDown();
    }

    const Alcance* linha(const QString& onde, const QString& botao)
    {
        for (const Alcance& a : Alcances)
            if (QString::fromUtf8(a.onde) == onde && QString::fromUtf8(a.botao) == botao)
                return &a;
        return nullptr;
    }

    // Runs the press and checks what it opened against the row; the windows it opened are
    // closed after.
    void conferir(const Alcance& a, const std::function<void()>& pressionar)
    {
        SCOPED_TRACE(std::string(a.onde) + " " + a.botao);
        vistos << QString::fromUtf8(a.onde) + "|" + QString::fromUtf8(a.botao);
        const int mensagensAntes = mensagens->count();
        const qsizetype modaisAntes = dialogos.windowsRun.size();
        const int loginsAntes = logins;
        const qsizetype ajudasAntes = ajudas.size();
        QSet<QWidget*> antes;
        for (QWidget* w : QApplication::topLevelWidgets())
            antes.insert(w);
        pressionar();
        if (a.abre == Abre::Login) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return logins > loginsAntes; }));
        }

        QStringList abertas = dialogos.windowsRun.mid(modaisAntes);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible())
                abertas << w->metaObject()->className();
        QStringList textos;
        for (qsizetype i = mensagensAntes; i < qsizetype(mensagens->shown.size()); ++i)
            textos << mensagens->shown[size_t(i)].text;
        const QString todas = textos.join(" | ");
        const bool indisponivel = todas.contains("não está disponível");
        switch (a.abre) {
        case Abre::Janela:
            EXPECT_TRUE(abertas.contains(a.alvo)) << "opened: " << abertas.join(", ").toStdString();
            EXPECT_FALSE(indisponivel) << "a built window answers not available: " << todas.toStdString();
            break;
        case Abre::SemEspera:
            EXPECT_TRUE(abertas.contains(a.alvo)) << "opened: " << abertas.join(", ").toStdString();
            EXPECT_FALSE(dialogos.windowsRun.mid(modaisAntes).contains(a.alvo)) << "opened modal";
            EXPECT_FALSE(indisponivel) << "a built window answers not available: " << todas.toStdString();
            break;
        case Abre::Aviso:
            EXPECT_TRUE(todas.contains("a função [" + QString::fromUtf8(a.alvo) + "] não está disponível"))
                << todas.toStdString();
            EXPECT_TRUE(abertas.isEmpty()) << abertas.join(", ").toStdString();
            break;
        case Abre::Mensagem:
            EXPECT_TRUE(todas.contains(QString::fromUtf8(a.alvo))) << todas.toStdString();
            EXPECT_FALSE(indisponivel);
            break;
        case Abre::Ajuda:
            ASSERT_GT(ajudas.size(), ajudasAntes);
            EXPECT_TRUE(ajudas.last().endsWith(QString::fromUtf8(a.alvo))) << ajudas.last().toStdString();
            break;
        case Abre::Login:
            EXPECT_FALSE(indisponivel);
            break;
        case Abre::Desabilitado:
        case Abre::Nada:
            EXPECT_TRUE(abertas.isEmpty()) << abertas.join(", ").toStdString();
            EXPECT_TRUE(todas.isEmpty()) << todas.toStdString();
            break;
        }
        std::cout << "  " << a.onde << " " << a.botao << " -> "
                  << (abertas.isEmpty() ? (textos.isEmpty() ? QString("-") : textos.first())
                                        : abertas.join(", "))
                         .toStdString()
                  << "\n";
        // The windows a press opened close again, the main window comes back.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w != janela.get()) {
                w->hide();
                w->deleteLater();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        janela->showNormal();
    }

    // A press inside an open screen (`tela`, kept open): what it opened or said must hold `abre`
    // (a window's class, a text of its message; empty: the help), and never the notice that the
    // function is not available. The windows it opened close again.
    void conferirNaTela(QWidget* tela, const QString& onde, const QString& nome, const QString& abre,
                        const std::function<void()>& pressionar)
    {
        SCOPED_TRACE((onde + " " + nome).toStdString());
        const int mensagensAntes = mensagens->count();
        const qsizetype modaisAntes = dialogos.windowsRun.size();
        const qsizetype ajudasAntes = ajudas.size();
        QSet<QWidget*> abertasAntes;
        for (QWidget* w : QApplication::topLevelWidgets())
            abertasAntes.insert(w);
        pressionar();
        QStringList abertas = dialogos.windowsRun.mid(modaisAntes);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!abertasAntes.contains(w) && w->isVisible())
                abertas << w->metaObject()->className();
        QStringList textos;
        for (qsizetype i = mensagensAntes; i < qsizetype(mensagens->shown.size()); ++i)
            textos << mensagens->shown[size_t(i)].text;
        const QString todas = textos.join(" | ");
        EXPECT_FALSE(todas.contains("não está disponível")) << todas.toStdString();
        if (abre.isEmpty())
            EXPECT_GT(ajudas.size(), ajudasAntes) << "the help opens";
        else
            EXPECT_TRUE(abertas.contains(abre) || todas.contains(abre))
                << "opened: " << abertas.join(", ").toStdString() << " said: " << todas.toStdString();
        std::cout << "  " << onde.toStdString() << " " << nome.toStdString() << " -> "
                  << (abertas.isEmpty() ? (textos.isEmpty() ? QString("-") : textos.first())
                                        : abertas.join(", "))
                         .toStdString()
                  << "\n";
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!abertasAntes.contains(w) && w != tela) {
                w->hide();
                w->deleteLater();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tela->show();
    }

    std::unique_ptr<TMenuPrincipal> janela;
    QString pasta;
    FtpPeer sonda;
    QStringList vistos;
    QStringList ajudas;
    int logins = 0;
    std::function<bool(const QString&, int)> anteriorAjuda;
};

TEST_F(ReachabilityTest, EveryButtonOfThePharmacyMenusOpensItsWindowOrNamesWhatIsNotBuilt)
{
    // The main window's first activation shows the login once; it happens here, not when the
    // first window a button opened closes and gives the activation back mid-loop.
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QCoreApplication::processEvents();
    janela->EntradaSenha();
    janela->MontaMenu();
    std::cout << "Buttons of the pharmacy edition:\n";
    for (const AreaMenu& area : AreasDoModulo(VariaveisGlobais().NomeModulo)) {
        const auto itens = janela->MenuErp->findItems(area.legenda, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << area.legenda.toStdString();
        if (const Alcance* a = linha(area.legenda, {})) {
            conferir(*a, [&] {
                janela->MenuErp->setCurrentRow(-1);
                janela->MenuErp->setCurrentItem(itens.first());
            });
            continue;
        }
        janela->MenuErp->setCurrentItem(itens.first());
        auto* frame = qobject_cast<TFrameMenu*>(janela->FrameModulo());
        ASSERT_TRUE(frame) << "the area " << area.legenda.toStdString() << " has no frame and no row";
        const QPointer<TFrameMenu> vivo(frame);
        for (QToolButton* botao : frame->Botoes) {
            const Alcance* a = linha(area.legenda, botao->objectName());
            if (!a) {
                ADD_FAILURE() << "the button " << botao->objectName().toStdString() << " of "
                              << area.legenda.toStdString() << " has no row";
                continue;
            }
            if (a->abre == Abre::Desabilitado) {
                EXPECT_FALSE(botao->isEnabled()) << a->botao;
                vistos << QString::fromUtf8(a->onde) + "|" + QString::fromUtf8(a->botao);
                continue;
            }
            EXPECT_TRUE(botao->isVisible() && botao->isEnabled()) << a->botao;
            conferir(*a, [botao] { QTest::mouseClick(botao, Qt::LeftButton); });
            // What a button opens never takes the buttons beside it away.
            ASSERT_TRUE(vivo) << "pressing " << a->botao << " deleted the frame of "
                              << area.legenda.toStdString();
        }
    }

    janela->MontaSubMenu();
    auto* subMenu = qobject_cast<TFrameSubMenu*>(janela->FrameSubMenu());
    ASSERT_TRUE(subMenu);
    for (TImageGen* botao : subMenu->Botoes) {
        const Alcance* a = linha("Submenu", botao->objectName());
        if (!a) {
            ADD_FAILURE() << "the sub-menu button " << botao->objectName().toStdString() << " has no row";
            continue;
        }
        EXPECT_TRUE(botao->isEnabled()) << a->botao;
        conferir(*a, [botao] { QTest::mouseClick(botao, Qt::LeftButton); });
    }
    // The exit's login gives the main window a new sub-menu.
    janela->MontaSubMenu();
    subMenu = qobject_cast<TFrameSubMenu*>(janela->FrameSubMenu());
    ASSERT_TRUE(subMenu);
    for (QAction* acao : subMenu->PmParlenk->actions())
        if (const Alcance* a = linha("PmParlenk", acao->text()))
            conferir(*a, [acao] { acao->trigger(); });

    for (const QString& tabela : TabelasComEditor()) {
        const QString editor = EditorDaTabela(tabela).editor;
        const Alcance* a = linha("F3", tabela);
        const QByteArray alvo = ("TTabelasAdmin." + editor.section('.', 1)).toUtf8();
        // The lookup-table screen opens the tables it has a description of; the others (stock,
        // finance, fiscal, union, clinic) show the notice naming their editor.
        // A table of another edition, never made in this pharmacy's database, shows the notice too.
        const DescricaoTabela* d = DescricaoDoEditor(editor);
        const bool feita =
            d && count("select count(*) from information_schema.tables where table_schema=database() and "
                       "lower(table_name)='" +
                       d->tabela.toLower() + "'") > 0;
        const Alcance padrao = JanelaRegistrada(editor) && feita
                                   ? Alcance{"F3", "", Abre::Janela, "TTabelasAdmin"}
                                   : Alcance{"F3", "", Abre::Aviso, alvo.constData()};
        if (!a) {
            // Every other table's editor is a page of the auxiliary tables' screen.
            EXPECT_TRUE(editor.startsWith("TTabelasAdmin."))
                << tabela.toStdString() << " " << editor.toStdString();
        }
        const QByteArray nome = tabela.toUtf8();
        Alcance linhaF3 = a ? *a : padrao;
        linhaF3.botao = nome.constData();
        conferir(linhaF3, [&] { AbrirCadastroTabela(tabela, "M", {}, nullptr, {}); });
    }

    // The windows other areas open by their registered names (the boleto form among them, which
    // the receivables screen and the organizer's payment page open through the boleto routine).
    for (const Alcance& a : Alcances)
        if (QString::fromUtf8(a.onde) == "Janela")
            conferir(a, [&a] { AbrirJanela(QString::fromUtf8(a.botao), QString::fromUtf8(a.botao)); });

    // The buttons of screens that open windows of other areas.
    {
        db->exec("insert into cliente (fantasia,nome,empresa,ativo) values "
                 "('CONTRATANTE','CONTRATANTE','LOJA','S')");
        TConfiguracaoGlobal configuracao;
        configuracao.show();
        ASSERT_TRUE(configuracao.MostrarArea("Configuração de Formulário"));
        auto* carne = configuracao.PgConfig->currentWidget()->findChild<QPushButton*>("BtConfigurarCarne");
        ASSERT_TRUE(carne);
        conferir(*linha("Configuração global", "BtConfigurarCarne"), [carne] { carne->click(); });
        configuracao.hide();
        QPointer<TCadastroCliente> cadastro = new TCadastroCliente;
        cadastro->show();
        conferir(*linha("Cadastro cliente", "BtContrato"), [&cadastro] { cadastro->BtContrato->click(); });
        conferir(*linha("Cadastro cliente", "ConfigurarEtiqueta"),
                 [&cadastro] { cadastro->PnMalaDireta->ConfigurarEtiqueta->click(); });
        delete cadastro.data();
        QPointer<TVidaCliente> conta = new TVidaCliente;
        conta->show();
        conta->EscolherCliente("CONTRATANTE");
        conferir(*linha("Conta cliente", "BtContrato"), [&conta] { conta->BtContrato->click(); });
        delete conta.data();
    }

    // The cash desk's utilities menu, button by button, for a supervisor with the cash rights.
    {
        const QStringList direitos = EstadoVariaveis().ListaDireitos;
        const QString tipo = TipoUsuarioAtivo;
        EstadoVariaveis().ListaDireitos << "caixaexefetivasuprimento"
                                        << "caixaexefetivasangria"
                                        << "caixaeditacaixa"
                                        << "caixaexcluir"
                                        << "notaeletronicaacesso"
                                        << "nfceemitir"
                                        << "movimentover";
        TipoUsuarioAtivo = "SUPERVISOR";
        TCaixaGeralUtilitario menu;
        menu.show();
        for (const Alcance& a : Alcances)
            if (QString::fromUtf8(a.onde) == "Útil caixa")
                conferir(a, [&menu, &a] { menu.Acionar(QString::fromUtf8(a.botao)); });
        EstadoVariaveis().ListaDireitos << "cfesatver";
        Settings().set("modelodocfiscalcx", QStringLiteral("SAT-CFe"));
        {
            TCaixaGeralUtilitario sat;
            sat.show();
            conferir(*linha("Útil caixa SAT", "BtSat"), [&sat] { sat.Acionar("BtSat"); });
        }
        Settings().set("modelodocfiscalcx", QString());
        EstadoVariaveis().ListaDireitos = direitos;
        TipoUsuarioAtivo = tipo;
    }

    // The document opener: an entry of the payables and receivables opens on its screen.
    db->exec("insert into recpag (empresa,tipo,cliente,documento,valorprevisto,datavencimento) values "
             "('LOJA','2','MARIA','DC-1',10,curdate())");
    const QString recno = value("select max(recno) from recpag");
    // A sale opens the commercial-documents screen on it.
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-77','1','MARIA',curdate())");
    const QString venda = value("select max(recno) from venda");
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,total) values "
             "('LOJA','VN-78','1','MARIA',curdate(),25)");
    for (const Alcance& a : Alcances)
        if (QString::fromUtf8(a.botao) == "NFS-e") {
            // What the documents toolbar's NFS-e button asks for the current movement.
            conferir(a, [&] {
                PedidoDocumento pedido;
                pedido.registro = "VN-78";
                pedido.empresa = "LOJA";
                pedido.cliente = "MARIA";
                AbrirDocumentoRegistrado("NFS-e", pedido);
            });
        } else if (QString::fromUtf8(a.botao) == "TPagamentoVenda" ||
                   QString::fromUtf8(a.botao) == "Recibo") {
            db->exec("insert into cliente (fantasia) values ('MARIA')");
            LimparTabela("marca" + CodigoMaquina, "tmp");
            QvDbGlobal().Tmp.execute("insert into marca" + CodigoMaquina + " (marca) values ('" + recno +
                                     "')");
            conferir(a, [&] {
                PedidoDocumento pedido;
                pedido.registro = QString::fromUtf8(a.botao) == "Recibo" ? "2" : "VN-78";
                pedido.empresa = "LOJA";
                pedido.cliente = "MARIA";
                AbrirDocumentoRegistrado(QString::fromUtf8(a.botao), pedido);
            });
        } else if (QString::fromUtf8(a.onde) == "Documento" &&
                   QString::fromUtf8(a.botao).startsWith("sindicato")) {
            // The union edition's tables are made where it runs: the record's own creation.
            const QString tabela = QString::fromUtf8(a.botao);
            ASSERT_TRUE(CriarTabelaRegistrada("Cria" + DescricaoDaTabela(tabela)->editor.mid(6), nullptr));
            db->exec("insert into " + tabela + " () values ()");
            const QString registro = value("select max(recno) from " + tabela);
            conferir(a, [&tabela, &registro] { AbrirDocumento(tabela, registro); });
        } else if (QString::fromUtf8(a.onde) == "Documento") {
            const QString registro = QString::fromUtf8(a.botao) == "Movimento" ? venda : recno;
            conferir(a, [&a, &registro] { AbrirDocumento(QString::fromUtf8(a.botao), registro); });
        }

    // Every row was pressed: a row whose button is gone fails here.
    for (const Alcance& a : Alcances)
        EXPECT_TRUE(vistos.contains(QString::fromUtf8(a.onde) + "|" + QString::fromUtf8(a.botao)))
            << "no button for the row " << a.onde << " " << a.botao;
}

// The CT-e and MDF-e forms' group buttons reach the lookup-table screen filtered to their
// document; a method the screen has no editor for names itself in the notice.
TEST_F(ReachabilityTest, TheTransportFormsOpenTheirDocumentsGroupsOnTheTableScreen)
{
    db->exec("insert into condutores (id_tabela,tipo,nome) values (7,'CTe','João'),(8,'CTe','Maria')");
    QStringList vistas;
    const auto anotar = [&](TTabelasAdmin& tela) {
        vistas << tela.Tabela.Descricao()->titulo + ":" + QString::number(tela.Tabela.TabGen.recordCount());
        tela.close();
    };
    dialogos.whenOpened<TTabelasAdmin>(anotar);
    ASSERT_TRUE(TFormCTe::EditorAuxiliar());
    TFormCTe::EditorAuxiliar()("TTabelasAdmin.EditarCondutores", {"7", "CTe"});
    dialogos.whenOpened<TTabelasAdmin>(anotar);
    ASSERT_TRUE(TFrmMDFe::EditorAuxiliar());
    TFrmMDFe::EditorAuxiliar()("TTabelasAdmin.EditarUfPercurso", {"3", "MDFe"});
    EXPECT_EQ(vistas, (QStringList{"Relação de condutores - CTe:1", "Local ufpercurso - MDFe:0"}));
    TFrmMDFe::EditorAuxiliar()("TTabelasAdmin.EditarSemTabela", {"3", "MDFe"});
    EXPECT_TRUE(mensagens->saw("TTabelasAdmin.EditarSemTabela"));
}

// The stock area keeps its two rows of ten however wide the screen: the registry, document and
// transport screens above, the tables and stock tools below.
TEST_F(ReachabilityTest, TheStockMenuLaysItsButtonsInTwoRowsOfTen)
{
    janela->resize(3000, 900);
    TFrameMenuEstoque frame(janela.get());
    frame.MontaMenu();
    ASSERT_EQ(frame.Botoes.size(), 20);
    const auto botao = [&](const char* nome) {
        for (QToolButton* b : frame.Botoes)
            if (b->objectName() == nome)
                return b->pos();
        ADD_FAILURE() << nome;
        return QPoint();
    };
    const QPoint estoque = botao("BtEstoque");
    EXPECT_EQ(botao("btnCTe").y(), estoque.y()) << "the first row ends with the CT-e";
    EXPECT_GT(botao("btnCTe").x(), botao("btnMDFe").x());
    EXPECT_GT(botao("BtGrupo").y(), estoque.y()) << "the groups begin the second row";
    EXPECT_EQ(botao("BtGrupo").x(), estoque.x());
    EXPECT_EQ(botao("BtContagem").y(), botao("BtGrupo").y());
}

// The price tables open without waiting; a second click of the stock menu's button brings the
// open table forward instead of opening another.
TEST_F(ReachabilityTest, ASecondClickOnThePriceTablesBringsTheOpenOneForward)
{
    TFrameMenuEstoque frame(janela.get());
    frame.MontaMenu();
    QToolButton* precos = nullptr;
    for (QToolButton* b : frame.Botoes)
        if (b->objectName() == "TabelaPreco")
            precos = b;
    ASSERT_TRUE(precos);
    ASSERT_TRUE(precos->isEnabled());
    const auto abertas = [] {
        QList<QWidget*> telas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TTabelasAdmin*>(w) && w->isVisible())
                telas << w;
        return telas;
    };
    precos->click();
    const QList<QWidget*> primeira = abertas();
    ASSERT_EQ(primeira.size(), 1);
    ASSERT_TRUE(primeira[0]->windowTitle().contains("Multiplos Preços de produto"))
        << primeira[0]->windowTitle().toStdString();
    precos->click();
    EXPECT_EQ(abertas(), primeira);
    for (QWidget* w : abertas()) {
        w->close();
        w->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The stock menu's "Movimento" minimises the main window for the documents screen, which brings
// it back maximised when it closes; a second press while the screen is open brings that one
// forward. A documents screen opened from elsewhere restores nothing.
TEST_F(ReachabilityTest, TheDocumentsScreenGivesBackTheMainWindowTheStockMenuMinimised)
{
    janela->showMaximized();
    QCoreApplication::processEvents();
    TFrameMenuEstoque frame(janela.get());
    frame.MontaMenu();
    QToolButton* movimento = nullptr;
    for (QToolButton* b : frame.Botoes)
        if (b->objectName() == "BtMovimento")
            movimento = b;
    ASSERT_TRUE(movimento);
    ASSERT_TRUE(movimento->isEnabled());
    const auto abertas = [] {
        QList<QWidget*> telas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TEstoqueSaida*>(w) && w->isVisible())
                telas << w;
        return telas;
    };
    movimento->click();
    const QList<QWidget*> primeira = abertas();
    ASSERT_EQ(primeira.size(), 1);
    EXPECT_TRUE(janela->isMinimized());
    EXPECT_EQ(JanelaRetornoEstoque.data(), janela.get());
    movimento->click();
    EXPECT_EQ(abertas(), primeira);
    EXPECT_TRUE(primeira[0]->isMaximized());
    primeira[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abertas().isEmpty());
    EXPECT_TRUE(janela->isMaximized());
    EXPECT_FALSE(janela->isMinimized());
    EXPECT_TRUE(JanelaRetornoEstoque.isNull());

    // Opened by name, with no window set aside: closing it leaves the main window as it is.
    janela->showMinimized();
    AbrirJanela("TEstoqueSaida", "Documentos Comerciais");
    ASSERT_EQ(abertas().size(), 1);
    abertas()[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela->isMinimized());
}

// The stock menu's CT-e button fetches the CT-e schemas from the maker's server before the
// screen opens, only while the main schema is missing from the program folder.
TEST_F(ReachabilityTest, TheCTeButtonFetchesTheSchemasWhileTheMainOneIsMissing)
{
    FtpPeer ftp;
    HostDownload = ftp.address();
    UsuarioDownload = "loja";
    SenhaDownload = "segredo";
    for (const QString& nome : NomesSchemasCte())
        WriteFile(ftp.file("public/basearq/cte/" + nome), "servidor " + nome.toUtf8());
    TFrameMenuEstoque frame(janela.get());
    frame.MontaMenu();
    QToolButton* cte = nullptr;
    for (QToolButton* b : frame.Botoes)
        if (b->objectName() == "btnCTe")
            cte = b;
    ASSERT_TRUE(cte);
    const auto pressionar = [&] {
        cte->click();
        int telas = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFormCTe*>(w) && w->isVisible()) {
                ++telas;
                w->close();
                w->deleteLater();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return telas;
    };

    EXPECT_EQ(pressionar(), 1) << "the screen opens after the download";
    const QString schemas = pasta + "/cte/Schemas/";
    EXPECT_EQ(ReadFile(schemas + "cte_v3.00.xsd"), "servidor cte_v3.00.xsd");
    EXPECT_EQ(ReadFile(schemas + "xmldsig-core-schema_v1.01.xsd"), "servidor xmldsig-core-schema_v1.01.xsd");

    // With the main schema present nothing is fetched, even what else is missing.
    QFile::remove(schemas + "eventocte_v3.00.xsd");
    EXPECT_EQ(pressionar(), 1);
    EXPECT_FALSE(QFileInfo::exists(schemas + "eventocte_v3.00.xsd"));

    QFile::remove(schemas + "cte_v3.00.xsd");
    EXPECT_EQ(pressionar(), 1);
    EXPECT_TRUE(QFileInfo::exists(schemas + "cte_v3.00.xsd"));
    EXPECT_TRUE(QFileInfo::exists(schemas + "eventocte_v3.00.xsd"));
}

// The system messages' validation button runs the program's fiscal pre-validation.
TEST_F(ReachabilityTest, TheSystemMessagesValidateThroughTheFiscalPreValidation)
{
    db->exec("delete from sysint");
    db->exec("insert into estoque (empresa,codigo,ativo,tipoproduto,tributaria,ncm,piscst,cofcst) values "
             "('LOJA','SEMNCM','S','produto','','','01','01')");
    ASSERT_TRUE(ValidacaoFiscalTabelaInstalada());
    ValidacaoFiscalTabelaInstalada()();
    EXPECT_GT(
        count(
            "select count(*) from sysint where datahorasolucao is null and detalheerro like '%LOJA SEMNCM%'"),
        0);
}

// A receivable's service order opens the documents screen on its own type: a documents screen
// already open is closed first, and the new one comes after the pause.
TEST_F(ReachabilityTest, AReceivableServiceOrderReopensTheDocumentsScreenOnItsType)
{
    for (const bool adesao : {true, false}) {
        SCOPED_TRACE(adesao ? "adesão" : "ordem de serviço");
        QPointer<TEstoqueSaida> aberta = new TEstoqueSaida;
        aberta->show();
        Clock::resetPaused();
        QString tipo, filtro;
        bool antigaAberta = true;
        dialogos.whenOpened<TEstoqueSaida>([&](TEstoqueSaida& nova) {
            antigaAberta = aberta && aberta->isVisible();
            tipo = nova.CbTipo->currentText();
            filtro = nova.DocumentoFiltro->text();
            nova.close();
        });
        FinanceiroAbrirOrdemServico("OS-000041", adesao);
        EXPECT_FALSE(antigaAberta);
        EXPECT_EQ(tipo, adesao ? "Adesão" : "Ordem de Serviço");
        EXPECT_EQ(filtro, "OS-000041");
        EXPECT_GE(Clock::pausedMilliseconds(), 2000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(aberta.isNull());
    }
}

// The cash desk's NFC-e prompt edits the document typed: the documents screen opens on sales,
// filtered on that number, while the prompt waits hidden.
TEST_F(ReachabilityTest, TheCashDeskNfcePromptEditsTheDocumentTyped)
{
    TCxNotaFiscal prompt;
    prompt.show();
    prompt.NumVenda->setText("VN-00000007/a0");
    QString tipo, filtro;
    bool promptVisivel = true;
    dialogos.whenOpened<TEstoqueSaida>([&](TEstoqueSaida& tela) {
        tipo = tela.CbTipo->currentText();
        filtro = tela.DocumentoFiltro->text();
        promptVisivel = prompt.isVisible();
        tela.close();
    });
    prompt.ImEditar->click();
    EXPECT_EQ(tipo, "Venda");
    EXPECT_EQ(filtro, "VN-00000007/a0");
    EXPECT_FALSE(promptVisivel);
    EXPECT_TRUE(prompt.isVisible());
}

// The customer chooser of the payables, the organizer, the counter and the cash desk is the
// customer account: it opens on the customer and hands back the one chosen.
TEST_F(ReachabilityTest, TheCustomerChooserIsTheAccountAndHandsBackTheCustomer)
{
    db->exec("insert into cliente (fantasia,empresa) values ('MARIA','LOJA'),('JOSE','LOJA')");
    QString mostrado;
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        mostrado = conta.EdCliente->text();
        // The first confirmation shows JOSE's account, the next one hands him back.
        conta.EdCliente->setText("JOSE");
        conta.SigaClienteClick();
        conta.SigaClienteClick();
    });
    EXPECT_EQ(GanchosNegocio::atual().VidaMostrar("MARIA", "LOJA"), "JOSE");
    EXPECT_EQ(mostrado, "MARIA");
}

// The chooser's customer list: typing narrows it, Enter on the name goes to it, Enter there shows
// the account of its row and the next Enter hands the customer back.
TEST_F(ReachabilityTest, TheChoosersCustomerListHandsBackTheRowChosen)
{
    db->exec(
        "insert into cliente (fantasia,empresa) values ('MARIA','LOJA'),('MARIO','LOJA'),('JOSE','LOJA')");
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        QTest::keyClicks(conta.EdCliente, "MARI");
        EXPECT_EQ(conta.DbgCliente->rowCount(), 2);
        QTest::keyClick(conta.EdCliente, Qt::Key_Return);
        QTest::keyClick(conta.DbgCliente, Qt::Key_Down);
        QTest::keyClick(conta.DbgCliente, Qt::Key_Return);
        EXPECT_TRUE(conta.contaVisivel());
        QTest::keyClick(conta.DbgCliente, Qt::Key_Return);
    });
    EXPECT_EQ(GanchosNegocio::atual().VidaMostrar("", "LOJA"), "MARIO");
}

// The account's "&Acesso completo" opens the customer registry on the customer typed.
TEST_F(ReachabilityTest, TheAccountsFullAccessOpensTheCustomerRegistry)
{
    db->exec("insert into cliente (fantasia,empresa) values ('MARIA','LOJA')");
    QPointer<TVidaCliente> conta = new TVidaCliente;
    conta->show();
    conta->EdCliente->setText("MARIA");
    conta->BtAcessoCompleto->click();
    QPointer<QWidget> cadastro;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TCadastroCliente") && w->isVisible())
            cadastro = w;
    ASSERT_TRUE(cadastro);
    cadastro->close();
    delete conta.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The counter's and the cash desk's customer buttons open the customer account as the chooser and
// take the customer confirmed there into the sale.
TEST_F(ReachabilityTest, TheCounterAndTheCashDeskTakeTheCustomerChosenInTheAccount)
{
    db->exec("insert into cliente (fantasia,empresa) values ('JOSE','LOJA')");
    struct Caso
    {
        const char* botao;
        const char* janela;
        std::function<QString(QWidget&)> cliente;
    };
    const Caso casos[] = {
        {"BalcaoCliente", "TCaixaBalcao",
         [](QWidget& w) { return qobject_cast<TCaixaBalcao*>(&w)->NomeCliente->text().trimmed(); }},
        {"BtCliente", "TBalcao",
         [](QWidget& w) { return qobject_cast<TBalcao*>(&w)->caixa().venda.cliente; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        QSet<QWidget*> antes;
        for (QWidget* w : QApplication::topLevelWidgets())
            antes.insert(w);
        AbrirJanela(c.janela, c.janela);
        QPointer<QWidget> tela;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible() && QString(w->metaObject()->className()) == c.janela)
                tela = w;
        ASSERT_TRUE(tela);
        auto* botao = tela->findChild<QPushButton*>(c.botao);
        ASSERT_TRUE(botao);
        // Confirming a customer in the account brings it into the sale.
        const qsizetype modaisAntes = dialogos.windowsRun.size();
        dialogos.whenOpened<TVidaCliente>([](TVidaCliente& conta) {
            conta.EscolherCliente("JOSE");
            conta.SigaClienteClick();
        });
        botao->click();
        EXPECT_EQ(dialogos.windowsRun.mid(modaisAntes), QStringList{"TVidaCliente"});
        EXPECT_EQ(c.cliente(*tela), "JOSE");
        EXPECT_FALSE(mensagens->saw("não está disponível"));
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
}

// On a SAT workstation the cash desk's payment hands the paid sale to the SAT screen, which
// issues its CF-e (the utilities menu's "Administração SAT" opens the SAT administration, built
// with it).
TEST_F(ReachabilityTest, OnASatWorkstationTheCashDesksPaymentHandsTheSaleToTheSatScreen)
{
    EstadoVariaveis().ListaConfigLocal << "emitircfesatfinalvenda";
    QSet<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        antes.insert(w);
    AbrirJanela("TBalcao", "TBalcao");
    QPointer<TBalcao> caixa;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w->isVisible() && qobject_cast<TBalcao*>(w))
            caixa = qobject_cast<TBalcao*>(w);
    ASSERT_TRUE(caixa);
    caixa->caixa().venda.numeroVenda = "VN-00000001/a0";
    caixa->caixa().venda.empresa = "LOJA";
    caixa->caixa().venda.cliente = "JOAO";
    caixa->caixa().venda.vendedor = "ANA";
    // One item on the sale, as the cash desk leaves it in this machine's item table.
    ExecutaSql("insert into " + TabelaItensCaixa() +
                   " (codigo,descricao,qtde,precovenda,total,empresa) values "
                   "('P1','Produto',1,5,5,'LOJA')",
               ConexaoCaixaLocal());
    caixa->caixa().AbrirItens();
    dialogos.whenOpened<TCxPagamento>([](TCxPagamento& pagamento) {
        EstadoVariaveis().ResultadoPagamento = "1";
        pagamento.close();
    });
    caixa->ComoPagarClick();
    EXPECT_FALSE(mensagens->saw("CF-e SAT da venda"));
    QStringList satAbertas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFormSatCFe*>(w)) {
            satAbertas << w->windowTitle();
            w->close();
        }
    // The sale is not on this server: the SAT screen stopped building its CF-e and stays open on
    // its log for the operator.
    EXPECT_EQ(satAbertas.size(), 1);
    EstadoVariaveis().ListaConfigLocal.removeAll("emitircfesatfinalvenda");
    caixa->close();
    delete caixa.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The income statement's drill-down opens the payables and receivables screen on the cell's
// result centre and month.
TEST_F(ReachabilityTest, TheIncomeStatementDrillsDownIntoTheEntriesScreen)
{
    const QDate mes = QDate::currentDate().addMonths(-1);
    db->exec("insert into recpag "
             "(empresa,tipo,custoprincipal,valorprevisto,valorreal,datavencimento,datapagamento,"
             "tipolancamento) values ('LOJA','4','VENDAS',10,10,'" +
             mes.toString("yyyy-MM-01") + "','" + mes.toString("yyyy-MM-02") + "','NORMAL')");
    EstadoVariaveis().EmpresaVisivel = {"LOJA"};
    QPointer<TFormDre> dre = new TFormDre;
    dre->show();
    dre->DataInicio->setText(mes.toString("01/MM/yyyy"));
    dre->BtSiga->click();
    ASSERT_EQ(dre->SortGrid->item(0, 0)->text(), "  (+) Vendas");
    ASSERT_EQ(dre->SortGrid->item(0, 1)->text(), "10,00");
    // Without the right of received entries nothing opens.
    EstadoVariaveis().ListaDireitos.removeAll("cprverrecebido");
    dre->AcessarFinanceiro(0, 1);
    EXPECT_TRUE(mensagens->saw("você não tem direito a ver financeiro recebido"));
    EstadoVariaveis().ListaDireitos << "cprverrecebido";
    QStringList abertas;
    dialogos.whenOpened<QWidget>([&](QWidget& w) { abertas << w.metaObject()->className(); }, false);
    QSet<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        antes.insert(w);
    dre->AcessarFinanceiro(0, 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w->isVisible())
            abertas << w->metaObject()->className();
    EXPECT_TRUE(abertas.contains("TCprContas"))
        << abertas.join(",").toStdString() << " "
        << (mensagens->count() ? mensagens->last().text.toStdString() : "");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w))
            w->close();
    dialogos.clear();
    delete dre.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST_F(ReachabilityTest, TheStaffRegistryGivesTheMainWindowBackWhenItCloses)
{
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QCoreApplication::processEvents();
    janela->EntradaSenha();
    janela->MontaMenu();
    const auto itens = janela->MenuErp->findItems("Tabelas", Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1);
    janela->MenuErp->setCurrentItem(itens.first());
    auto* frame = qobject_cast<TFrameMenu*>(janela->FrameModulo());
    ASSERT_TRUE(frame);
    QToolButton* vendedor = nullptr;
    for (QToolButton* botao : frame->Botoes)
        if (botao->objectName() == "Vendedor")
            vendedor = botao;
    ASSERT_TRUE(vendedor);
    QTest::mouseClick(vendedor, Qt::LeftButton);
    EXPECT_TRUE(janela->isMinimized()) << "the main window steps aside";
    QWidget* cadastro = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TCadastroVendedor") && w->isVisible())
            cadastro = w;
    ASSERT_TRUE(cadastro);
    cadastro->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela->isMinimized()) << "and comes back when the staff registry closes";
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(ReachabilityTest, OnA1366By768ScreenEveryMenuButtonLiesWholeInsideItsArea)
{
    janela->resize(1366, 768 - 40);
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QCoreApplication::processEvents();
    janela->EntradaSenha();
    janela->MontaMenu();
    for (const AreaMenu& area : AreasDoModulo(VariaveisGlobais().NomeModulo)) {
        const auto itens = janela->MenuErp->findItems(area.legenda, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1);
        janela->MenuErp->setCurrentItem(itens.first());
        QCoreApplication::processEvents();
        auto* frame = qobject_cast<TFrameMenu*>(janela->FrameModulo());
        if (!frame)
            continue;
        SCOPED_TRACE(area.legenda.toStdString());
        const QRect visivel = frame->visibleRegion().boundingRect();
        for (QToolButton* botao : frame->Botoes) {
            if (!botao->isVisible())
                continue;
            const QRect r(botao->mapTo(frame, QPoint(0, 0)), botao->size());
            EXPECT_TRUE(visivel.contains(r))
                << botao->objectName().toStdString() << " at " << r.x() << "," << r.y() << " " << r.width()
                << "x" << r.height() << " in " << visivel.width() << "x" << visivel.height();
        }
    }
}

namespace {

// What a person on a laptop screen of 1366 by 768 cannot do with the window: its frame does not
// shrink to the screen (less a panel and a title bar), or a control it shows lies outside it once
// it fits. Controls inside a scrolling area are reached by scrolling it.
QStringList ForaDaTelaDoNotebook(QWidget& janela)
{
    const QSize tela(1366, 768 - 40);
    QStringList faltas;
    const QSize minimo = janela.minimumSizeHint().expandedTo(janela.minimumSize());
    if (minimo.width() > tela.width() || minimo.height() > tela.height())
        faltas << QString("frame at least %1x%2").arg(minimo.width()).arg(minimo.height());
    // Shown over the whole laptop screen, as maximised.
    janela.setWindowState(Qt::WindowNoState);
    janela.resize(tela.expandedTo(janela.minimumSize()));
    // Only the layouts' own requests run: turning the event loop here would run it under a
    // window the program shows modal without waiting for it (the contact agenda), which the
    // watchdog rightly takes for a real modal loop.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect area(QPoint(0, 0), janela.size());
    for (QWidget* c : janela.findChildren<QWidget*>()) {
        const bool controle = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                              qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
                              qobject_cast<QAbstractScrollArea*>(c);
        if (!controle || c->window() != &janela || !c->isVisibleTo(&janela))
            continue;
        QAbstractScrollArea* rolagem = nullptr;
        for (QWidget* p = c->parentWidget(); p && p != &janela && !rolagem; p = p->parentWidget())
            rolagem = qobject_cast<QAbstractScrollArea*>(p);
        if (auto* pagina = qobject_cast<QScrollArea*>(rolagem)) {
            // Scrolled to, the control shows in the page's view.
            const QPoint naPagina = c->mapTo(pagina->widget(), QPoint(0, 0));
            pagina->horizontalScrollBar()->setValue(naPagina.x());
            pagina->verticalScrollBar()->setValue(naPagina.y());
            const QRect v(c->mapTo(pagina->viewport(), QPoint(0, 0)), c->size());
            // A control taller or wider than the view shows as much of itself as fits.
            const QSize vista = pagina->viewport()->size();
            const QPoint meio(v.x() + std::min(v.width(), vista.width()) / 2,
                              v.y() + std::min(v.height(), vista.height()) / 2);
            if (!pagina->viewport()->rect().contains(meio))
                faltas << QString("%1 %2 not scrolled into view (%3,%4 %5x%6 in %7x%8)")
                              .arg(c->metaObject()->className(), c->objectName())
                              .arg(v.x())
                              .arg(v.y())
                              .arg(v.width())
                              .arg(v.height())
                              .arg(pagina->viewport()->width())
                              .arg(pagina->viewport()->height());
            continue;
        }
        if (rolagem) // an item view's own editors and bars
            continue;
        const QRect r(c->mapTo(&janela, QPoint(0, 0)), c->size());
        if (!area.contains(r.center()))
            faltas << QString("%1 %2 at %3,%4")
                          .arg(c->metaObject()->className(), c->objectName())
                          .arg(r.center().x())
                          .arg(r.center().y());
    }
    return faltas;
}

} // namespace

// Every window the program registers, opened as its menu opens it, on a 1366 by 768 screen.
TEST_F(ReachabilityTest, OnA1366By768ScreenEveryRegisteredWindowFitsAndReachesEveryControl)
{
    // The machine's work tables the start-up makes, which the boleto form reads at once.
    ASSERT_TRUE(CriarTabelaRegistrada("CriaTmpBoleto", &QvDbGlobal().Tmp));
    QStringList nomes = JanelasRegistradas();
    nomes.sort();
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        QStringList faltas;
        QStringList medidas;
        dialogos.clear();
        dialogos.closeUnexpected = true;
        dialogos.whenOpened<QWidget>(
            [&](QWidget& w) {
                medidas << w.metaObject()->className();
                faltas << ForaDaTelaDoNotebook(w);
            },
            false);
        // A window that asks for a printer or a file first is measured when it gets none.
        dialogos.giveUpInput();
        dialogos.giveUpFile();
        dialogos.giveUpPrinter();
        QSet<QWidget*> antes;
        for (QWidget* w : QApplication::topLevelWidgets())
            antes.insert(w);
        try {
            AbrirJanela(nome, nome);
        } catch (const std::exception& e) {
            faltas << QString("opening it threw: ") + e.what();
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible() && w != janela.get()) {
                medidas << w->metaObject()->className();
                faltas << ForaDaTelaDoNotebook(*w);
            }
        dialogos.clear();
        std::cout << "  " << nome.toStdString() << " -> " << medidas.join(", ").toStdString()
                  << (faltas.isEmpty() ? "" : " : " + faltas.join("; ").toStdString()) << "\n";
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join("; ").toStdString();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w != janela.get()) {
                w->hide();
                w->deleteLater();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The documents screen's toolbar: conversion opens its dialog on the document shown and
// cancellation asks its release; the item satellites open their windows (the serials, the
// glass cuts, the kit) or their refusals on this document (no batch, no grid rows); the buttons
// of what is still to come name it in the notice.
TEST_F(ReachabilityTest, TheDocumentsToolbarOpensItsDialogsOrNamesWhatIsNotBuilt)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,vendedor,operador) values "
             "('LOJA','VN-00000001/a0','1','FULANO',curdate(),'ANA','ANA')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,total) values "
             "('LOJA','VN-00000001/a0','1','P1','PRODUTO P1',1,5)");
    EstadoVariaveis().ListaDireitos << "vendaver"
                                    << "estverprodutos"
                                    << "vendaconverter"
                                    << "vendaimprimir"
                                    << "vendacancelar"
                                    << "vendaexpedicao"
                                    << "vendanumeroserie"
                                    << "cortevidrover"
                                    << "osver"
                                    << "nfceacesso"
                                    << "notaeletronicaacesso";
    db->exec("insert into os (empresa,numero,tipo,cliente,data,vendedor,operador) values "
             "('LOJA','OS-00000050/a0','0','FULANO',curdate(),'ANA','ANA')");
    // Paid, its customer's address complete: the fiscal buttons reach their screens' entries.
    db->exec("insert into recpag (empresa,tipo,cliente,documento,valorprevisto,datavencimento) values "
             "('LOJA','2','FULANO','VN-00000001/a0-F01',10,curdate())");
    db->exec("insert into cliente (fantasia,numero) values ('FULANO','10')");
    db->exec("update empresa set serienotafiscal='1' where descricao='LOJA'");
    // Both parties' registries complete: the NF-e form opens on the document without refusals.
    db->exec(
        "update cliente set nome='FULANO DE TAL',cgc='11.222.333/0001-81',cep='40000-000',endereco='RUA A',"
        "bairro='CENTRO',cidade='SALVADOR',uf='BA' where fantasia='FULANO'");
    db->exec("update empresa set cnpj='11.222.333/0001-81',razaosocial='LOJA LTDA',fantasia='LOJA',"
             "cidade='SALVADOR',endereco='RUA B',numero='2',bairro='CENTRO',cep='40000-000',"
             "telefone='7133330000' where descricao='LOJA'");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('SALVADOR','2927408')");
    // The shop issues NFC-e: its fiscal settings row and CSC, the general default codes, the
    // product's NCM and tax situation; the NFC-e checks before the form pass.
    db->exec("insert into configfiscal (id_empresa) select recno from empresa where descricao='LOJA'");
    db->exec("update empresa set NfceToken='1',NfceCSC='0123456789ABCDEF0123456789ABCDEF' where "
             "descricao='LOJA'");
    db->exec("insert into configgeral (caixacfopnfcecab) select '5102' from dual where not exists "
             "(select 1 from configgeral)");
    db->exec("update configgeral set caixacfopnfcecab='5102',cstipi='99',cstpis='01',cstcofins='01'");
    db->exec("insert into estoque (empresa,codigo,descricao,tributaria,ncm,piscst,cofcst) values "
             "('LOJA','P1','PRODUTO P1','0102','30049099','01','01')");
    db->exec("delete from visiemp");
    db->exec("insert into visiemp (apelido,descricao) values ('ANA','LOJA')");
    MontarEmpresasVisiveis();
    EmpresaLocal = "LOJA";
    TEstoqueSaida tela;
    ASSERT_FALSE(tela.arq().Venda.isEmpty()) << tela.arq().Venda.sql().toStdString();
    dialogos.closeUnexpected = true;
    const struct
    {
        const char* botao;
        const char* abre; // a window's class, or the notice's text
    } casos[] = {
        {"BtConverter", "TEstoqueMovimentoConverter"},
        // No default layout configured: the print panel opens after saying so.
        {"BtImprimir", "não foi definido na configuração o tipo de impressão padrão"},
        // No user here may release a cancellation: the release of the cancellation says so (the
        // documents tests open the dialog itself once released).
        {"BtCancelaVenda", "liberar [Cancelamento de Movimento]"},
        {"BtClonar", "deseja clonar Venda ?"},
        {"BtTransfere", "TEstoqueMovimentoTransferencia"},
        {"BtSerie", "TLancSeriais"},
        {"BtValidade", "não é possível lançar validade sem definir o número do Lote"},
        {"BtGrade", "não existe movimentação de grade relacionado a esse registro"},
        {"BtKit", "não existem kits definidos para a empresa [LOJA]"},
        {"BtVidro", "TVidracaria"},
        {"BtExpedicao", "confirma enviar evento para expedição ?"},
        {"BtEntrega", "TEstoqueEntrega"},
        {"BtEtiqueta", "TCodigoBarra"},
        // The product search of the items is the point of sale's product list.
        {"VerProdutos", "TListaProdutosCaixa"},
        // The NFC-e form opened on the document shown.
        {"BtNfc", "TNotaFiscalEletronicaConsumidor"},
        // The NF-e form opened on the document shown (its registry checks speak first).
        {"BtNfe", "TNotaFiscalEletronica"},
        {"BtGerarXml", "TFrmGerarXml"},
    };
    auto* painelImpressao = tela.findChild<QFrame*>("PnImprimir");
    ASSERT_NE(painelImpressao, nullptr);
    bool painelAberto = false;
    for (const auto& caso : casos) {
        auto* botao = tela.findChild<QPushButton*>(caso.botao);
        ASSERT_NE(botao, nullptr) << caso.botao;
        if (QString(caso.botao) == "BtClonar" || QString(caso.botao) == "BtExpedicao")
            mensagens->answer("NAO");
        botao->click();
        // The print panel as "Imprimir" leaves it (a later button, "Kit", puts the panels away).
        if (QString(caso.botao) == "BtImprimir")
            painelAberto = painelImpressao->isVisibleTo(&tela);
        const QString abre = QString::fromUtf8(caso.abre);
        EXPECT_TRUE(dialogos.windowsRun.contains(abre) || mensagens->saw(abre))
            << caso.botao << " " << dialogos.windowsRun.join(",").toStdString() << " "
            << (mensagens->shown.empty() ? std::string() : mensagens->last().text.toStdString())
            << botao->isEnabled();
        std::cout << caso.botao << " -> " << caso.abre << "\n";
    }
    EXPECT_TRUE(painelAberto) << "Imprimir opens the print panel";
    EXPECT_EQ(count("select count(*) from venda where numero='VN-00000001/a0' and tipo='1'"), 1)
        << "dialogs closed without Siga change nothing";

    // On a service order, Shift with "Clonar" opens the panel of a series of clones.
    tela.CbTipo->setCurrentText("Ordem de Serviço");
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "OS-00000050/a0");
    QTest::mouseClick(tela.findChild<QPushButton*>("BtClonar"), Qt::LeftButton, Qt::ShiftModifier);
    // The press left Shift as the application's state: a plain click elsewhere clears it.
    QTest::mouseClick(tela.findChild<QLabel*>("StatusBar"), Qt::LeftButton);
    EXPECT_TRUE(dialogos.windowsRun.contains("TGeralClonar")) << dialogos.windowsRun.join(",").toStdString();
    std::cout << "BtClonar (Shift, Ordem de Serviço) -> TGeralClonar\n";
}

// The NF-e form's registry question answered yes opens the recipient's registry on the customer,
// and its carrier button the carriers' table.
TEST_F(ReachabilityTest, TheNFeFormsRegistryQuestionOpensTheCustomersRegistry)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,vendedor,operador) values "
             "('LOJA','VN-00000001/a0','1','FULANO',curdate(),'ANA','ANA')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,total) values "
             "('LOJA','VN-00000001/a0','1','P1','PRODUTO P1',1,5)");
    db->exec("update empresa set serienotafiscal='1' where descricao='LOJA'");
    // The customer without its district.
    db->exec("insert into cliente (fantasia,nome,numero,cgc,cep,endereco,cidade,uf) values "
             "('FULANO','FULANO DE TAL','10','11.222.333/0001-81','40000-000','RUA A','SALVADOR','BA')");
    EstadoVariaveis().ListaDireitos << "notaeletronicaacesso"
                                    << "clienteincluir"
                                    << "clientealterar";
    mensagens->answer("SIM");
    {
        TNotaFiscalEletronica form;
        EXPECT_FALSE(form.MostrarNotaFiscal(nullptr, "LOJA", "VN-00000001/a0", "FULANO", "codigo"));
        EXPECT_TRUE(mensagens->saw("é necessário fechar a tela da nota e logo após volte a abrir!"));
    }
    QWidget* cadastro = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QString(w->metaObject()->className()) == "TCadastroCliente" && w->isVisible())
            cadastro = w;
    EXPECT_NE(cadastro, nullptr) << "the customer's registry opens";
    std::cout << "TNotaFiscalEletronica (registry question) -> TCadastroCliente\n";
    if (cadastro)
        cadastro->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    db->exec("update cliente set bairro='CENTRO'");
    TNotaFiscalEletronica form;
    form.MostrarNotaFiscal(nullptr, "LOJA", "VN-00000001/a0", "FULANO", "codigo");
    form.findChild<QPushButton*>("Caminhao")->click();
    QWidget* tabela = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QString(w->metaObject()->className()) == "TTabelasAdmin" && w->isVisible())
            tabela = w;
    EXPECT_NE(tabela, nullptr) << "the carriers' table opens";
    if (tabela)
        tabela->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::cout << "TNotaFiscalEletronica Caminhao -> TTabelasAdmin.EditarTransportadora\n";

    // "Configurar" opens the settings page, with its right only.
    EstadoVariaveis().ListaDireitos << "notaeletronicaconfigurar";
    TNotaFiscalEletronica configurar;
    configurar.MostrarNotaFiscal(nullptr, "LOJA", "VN-00000001/a0", "FULANO", "codigo");
    configurar.findChild<QPushButton*>("BtnConfigurar")->click();
    EXPECT_EQ(configurar.findChild<QTabWidget*>("Page")->currentWidget(), configurar.TbConfiguracao);
    std::cout << "TNotaFiscalEletronica BtnConfigurar -> Configuração\n";
}

// A purchase's "Compra" opens the entry from the supplier's XML with its four sources; "Gerar Xml"
// of a sale opens the accountant's export (above).
TEST_F(ReachabilityTest, ThePurchasesCompraOpensTheEntryFromTheSuppliersXml)
{
    EstadoVariaveis().ListaDireitos << "compraver";
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Compra");
    auto* botao = tela.findChild<QPushButton*>("BtCapturaXmlCompra");
    ASSERT_TRUE(botao && botao->isVisibleTo(&tela));
    QStringList fontes;
    dialogos.whenOpened<QDialog>([&fontes](QDialog& janela) {
        for (const char* nome : {"BtCapturarXML", "BtOnLine", "btManifesto", "BtCapturarXmlCertificado"})
            if (janela.findChild<QPushButton*>(nome))
                fontes << nome;
        janela.reject();
    });
    botao->click();
    EXPECT_TRUE(dialogos.windowsRun.contains("TNotaEntradaXml"))
        << dialogos.windowsRun.join(",").toStdString();
    EXPECT_EQ(fontes.size(), 4) << fontes.join(",").toStdString();
}

// On the entry, "Manif. Dest. - Conf. Operação" opens the notes issued to the company, and the key
// panel's "Sem Certificado" download opens the national portal's page.
TEST_F(ReachabilityTest, TheEntrysSourcesOpenTheIssuedNotesAndThePortalPage)
{
    db->exec("delete from empresa where descricao='LOJA'");
    db->exec("insert into empresa (descricao,siglaestado,cnpj,razaosocial) values "
             "('LOJA','SP','11.444.777/0001-61','CLINICA BEM ESTAR LTDA')");
    TNotaEntradaXml entrada;
    entrada.ArquivoOpcoes = pasta + "/opcoes_entrada.ini";
    entrada.CarregarEmpresas();
    entrada.CbEmpresa->setCurrentText("LOJA");
    dialogos.whenOpened<TFormNfe_DownXmlManifestada>(
        [](TFormNfe_DownXmlManifestada& lista) { lista.BtSaida->click(); });
    entrada.btManifesto->click();
    std::cout << "btManifesto -> TFormNfe_DownXmlManifestada\n";

    entrada.BtOnLine->click();
    ASSERT_TRUE(entrada.pnChaveAcesso->isVisibleTo(&entrada));
    entrada.EdtChaveDeAcesso->setText(QString(44, '3'));
    entrada.RbDowMetodoMontado->setChecked(true);
    dialogos.whenOpened<TFSCConsultaNFe>([](TFSCConsultaNFe& portal) { portal.BtSaida->click(); });
    entrada.BtCapturarXmlCertificado->click();
    std::cout << "BtCapturarXmlCertificado (Sem Certificado) -> TFSCConsultaNFe\n";
    const std::string abertas = dialogos.windowsRun.join(",").toStdString();
    EXPECT_TRUE(dialogos.windowsRun.contains("TFormNfe_DownXmlManifestada")) << abertas;
    EXPECT_TRUE(dialogos.windowsRun.contains("TFSCConsultaNFe")) << abertas;
    EXPECT_FALSE(entrada.pnChaveAcesso->isVisibleTo(&entrada));
    EXPECT_EQ(count("select count(*) from venda where danfe='" + QString(44, '3') + "'"), 0);
}

// From the documents screen: the delivery window on the document shown, and from it the
// satisfaction questionnaires; on a purchase with freight, "Frete" offers the freight payable.
TEST_F(ReachabilityTest, TheDeliveriesQuestionnairesAndFreightOpenFromTheDocumentsScreen)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,vendedor,operador,frete) values "
             "('LOJA','VN-00000001/a0','1','FULANO',curdate(),'ANA','ANA',0),"
             "('LOJA','CP-00000001/a0','2','TRANSPORTA',curdate(),'ANA','ANA',80)");
    EstadoVariaveis().ListaDireitos << "vendaver"
                                    << "compraver";
    db->exec("delete from visiemp");
    db->exec("insert into visiemp (apelido,descricao) values ('ANA','LOJA')");
    MontarEmpresasVisiveis();
    EmpresaLocal = "LOJA";
    TEstoqueSaida tela;
    ASSERT_FALSE(tela.arq().Venda.isEmpty());
    dialogos.closeUnexpected = true;
    dialogos.whenOpened<TEstoqueEntrega>([this](TEstoqueEntrega& entrega) {
        EXPECT_EQ(entrega.FtNumero->text(), "VN-00000001/a0");
        // The questionnaire's model caption opens the models' table.
        dialogos.whenOpened<TFrmQvPesquisa>([](TFrmQvPesquisa& pesquisa) {
            pesquisa.LbModeloPesquisa->click();
            pesquisa.reject();
        });
        entrega.BtPesquisaSatisfacao->click();
        entrega.reject();
    });
    tela.findChild<QPushButton*>("BtEntrega")->click();
    EXPECT_TRUE(dialogos.windowsRun.contains("TEstoqueEntrega"))
        << dialogos.windowsRun.join(",").toStdString();
    EXPECT_TRUE(dialogos.windowsRun.contains("TFrmQvPesquisa"))
        << dialogos.windowsRun.join(",").toStdString();
    EXPECT_TRUE(dialogos.windowsRun.contains("TTabelasAdmin")) << dialogos.windowsRun.join(",").toStdString();
    std::cout << "BtEntrega -> TEstoqueEntrega -> BtPesquisaSatisfacao -> TFrmQvPesquisa -> "
                 "LbModeloPesquisa -> TTabelasAdmin\n";

    tela.CbTipo->setCurrentText("Compra");
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"CP-00000001/a0"}, false));
    tela.arq().AbrirFrete();
    mensagens->answer("SIM");
    tela.findChild<QPushButton*>("ImFrete")->click();
    EXPECT_TRUE(mensagens->saw("deseja lançar o valor do frete para contas a pagar ?"));
    EXPECT_TRUE(tela.PnFrete->isVisibleTo(&tela));
    std::cout << "ImFrete -> PnFrete\n";
}

// The counter's glass button, shown by the machine's option, opens the glazing calculator on
// the counter's sale.
TEST_F(ReachabilityTest, TheCountersGlassButtonOpensTheGlazingCalculator)
{
    EstadoVariaveis().ListaConfigLocal << "cortevisivel";
    dialogos.closeUnexpected = true;
    QSet<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        antes.insert(w);
    AbrirJanela("TCaixaBalcao", "Balcão");
    QWidget* balcao = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w->inherits("TCaixaBalcao"))
            balcao = w;
    ASSERT_NE(balcao, nullptr) << dialogos.windowsRun.join(",").toStdString();
    auto* vidro = balcao->findChild<QPushButton*>("BtVidro");
    ASSERT_NE(vidro, nullptr);
    EXPECT_FALSE(vidro->isHidden());
    for (auto* painel :
         {balcao->findChild<QLabel*>("NomeCliente"), balcao->findChild<QLabel*>("NomeVendedor")})
        if (painel && painel->text().trimmed().isEmpty())
            painel->setText(" FULANO");
    vidro->click();
    EXPECT_TRUE(dialogos.windowsRun.contains("TVidracaria"))
        << dialogos.windowsRun.join(",").toStdString() << " "
        << (mensagens->shown.empty() ? std::string() : mensagens->last().text.toStdString());
    EstadoVariaveis().ListaConfigLocal.removeAll("cortevisivel");
    mensagens->answer("SIM");
    balcao->close();
    delete balcao;
}

// The documents screen's glass button runs the counter's calculator on the document shown: the
// pieces cut become its items with their stock moved, and the document's total follows.
TEST_F(ReachabilityTest, TheDocumentsGlassButtonPutsThePiecesIntoTheDocument)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,vendedor,operador,maquina) values "
             "('LOJA','VN-00000001/a0','1','FULANO',curdate(),'ANA','ANA','a0')");
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda,"
             "EstoqueExtra3) values ('LOJA','V1','VIDRO 4MM','M2','S','Produto',100,50,'10')");
    EstadoVariaveis().ListaDireitos << "vendaver"
                                    << "cortevidrover";
    db->exec("delete from visiemp");
    db->exec("insert into visiemp (apelido,descricao) values ('ANA','LOJA')");
    MontarEmpresasVisiveis();
    EmpresaLocal = "LOJA";
    TEstoqueSaida tela;
    ASSERT_FALSE(tela.arq().Venda.isEmpty());
    dialogos.whenOpened<TVidracaria>([](TVidracaria& j) {
        EXPECT_TRUE(j.BtOrcar->isHidden());
        // The piece typed into the calculator's grid: code, Enter over the description, then the
        // quantity and the measures; "&Cortar" saves the row being typed before it hands it on.
        ctrlTDBGrid* g = j.DbgVidro;
        g->setFocus();
        g->setCurrentIndex(g->model()->index(0, 0));
        for (const char* texto : {"V1", "", "2", "1,95", "1"}) {
            if (*texto)
                DigitarNaGrade(g, texto);
            TeclaNaGrade(g, Qt::Key_Return);
        }
        j.VidroTransferir->click();
    });
    tela.findChild<QPushButton*>("BtVidro")->click();
    EXPECT_EQ(
        value("select concat_ws('|',descricao,cast(qtde as double),cast(total as double)) from vendadet "
              "where numero='VN-00000001/a0'"),
        "VIDRO 4MM [Q=2 A=1,950 L=1,000]|4.4|220");
    EXPECT_EQ(value("select cast(saldo as double) from estoque where codigo='V1'"), "95.6");
    EXPECT_EQ(value("select cast(total as double) from venda where numero='VN-00000001/a0'"), "220");
}

// The account's print buttons: the statement in the memo viewer, the invoice of the marked entry
// in the template preview, the purchase history's period panel.
TEST_F(ReachabilityTest, TheAccountPrintButtonsOpenTheirWindows)
{
    db->exec("insert into cliente (fantasia,nome,empresa) values ('MARIA','MARIA','LOJA')");
    db->exec("insert into recpag (empresa,tipo,documento,datadocumento,cliente,datavencimento,valorprevisto) "
             "values ('LOJA','2','V-1',curdate(),'MARIA',curdate(),10)");
    EstadoVariaveis().ListaDireitos << "vidagerarextrato"
                                    << "vidagerarrelatorio";
    QPointer<TVidaCliente> conta = new TVidaCliente;
    conta->show();
    conta->EscolherCliente("MARIA");
    QStringList abertas;
    dialogos.whenOpened<TShowMemoForm>([&](TShowMemoForm& w) {
        abertas << w.metaObject()->className();
        w.close();
    });
    conta->BtExtrato->click();
    conta->MarcarLinha(0);
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& w) {
        abertas << w.metaObject()->className();
        w.close();
    });
    conta->BtFatura->click();
    EXPECT_EQ(abertas, QStringList({"TShowMemoForm", "TPreImprimeFast"}));
    conta->BtRelatorio->click();
    EXPECT_TRUE(conta->PnRelatorio->isVisible());
    delete conta.data();
}

// The utilities' five shortcuts without a program each say so under a caption of their own.
TEST_F(ReachabilityTest, TheUnsetUtilityShortcutsCarryCaptionsOfTheirOwn)
{
    janela->EntradaSenha();
    janela->MontaMenu();
    const auto itens = janela->MenuErp->findItems("Utilitários", Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1);
    janela->MenuErp->setCurrentItem(itens.first());
    auto* frame = qobject_cast<TFrameMenu*>(janela->FrameModulo());
    ASSERT_TRUE(frame);
    QStringList legendas;
    for (int n = 1; n <= 5; ++n) {
        auto* botao = frame->findChild<QToolButton*>("BtMenuBotao" + QString::number(n));
        ASSERT_TRUE(botao) << n;
        legendas << botao->text();
    }
    EXPECT_EQ(legendas,
              QStringList({"Configure 1", "Configure 2", "Configure 3", "Configure 4", "Configure 5"}));
}

// The cash desk's keys and the buttons that hand over to other areas: each opens its window, or
// speaks the message of its own rule, and none answers that its function is not available. The
// "Nfce" button of a machine that issues its NFC-e by hand opens the NFC-e prompt on the sale.
TEST_F(ReachabilityTest, TheCashDesksKeysAndButtonsOpenTheirWindows)
{
    Settings().set("modelodocfiscalcx", "NFCE");
    EstadoVariaveis().ListaConfigLocal.removeAll("emitirnfcefinalvenda");
    // A quote of the company waits, so F7 opens its capture.
    db->exec("insert into os (empresa,numero,tipo,cliente,total) values "
             "('LOJA','OR-00000001/a0','3','CONSUMIDOR',1)");
    QSet<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        antes.insert(w);
    AbrirJanela("TBalcao", "TBalcao");
    QPointer<TBalcao> caixa;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w->isVisible() && qobject_cast<TBalcao*>(w))
            caixa = qobject_cast<TBalcao*>(w);
    ASSERT_TRUE(caixa);
    caixa->caixa().venda.numeroVenda = "VN-00000007/a0";
    caixa->caixa().venda.empresa = "LOJA";
    QString numeroNoPrompt;
    dialogos.whenOpened<TCxNotaFiscal>([&](TCxNotaFiscal& prompt) {
        numeroNoPrompt = prompt.NumVenda->text();
        prompt.reject();
    });
    struct Caso
    {
        const char* nome; // the button pressed, or the key's name
        int tecla;        // 0: the button is clicked
        const char* abre; // the window's class, or a text of the message it speaks
    };
    const Caso casos[] = {
        {"F1", Qt::Key_F1, ""},
        {"F2", Qt::Key_F2, "TListaProdutosCaixa"},
        {"F6", Qt::Key_F6, "faça a saída do produto primeiro"},
        {"F7", Qt::Key_F7, "TCaixaCapturarOrcamento"},
        {"F9", Qt::Key_F9, "não existe nenhuma nota de balcão pendente para Capturar"},
        // No item on the sale: the discount says so.
        {"F10", Qt::Key_F10, "Não existem itens lançados para dar desconto/acréscimo"},
        {"F11", Qt::Key_F11, "TCaixaGeralUtilitario"},
        {"Insert", Qt::Key_Insert, "TBuscaProduto"},
        {"BtNfce", 0, "TCxNotaFiscal"},
        {"BtInfo", 0, "TGeralInfoSistema"},
        {"BtKit", 0, "não existem kits definidos para a empresa [LOJA]"},
        {"BtCalculadora", 0, "TCalculadora"},
        {"BtContaCliente", 0, "TVidaCliente"},
        {"BtFarmaPopular", 0, "TformFarmacia"},
        {"BtImportarPreco", 0, "TRelImportFarmacia"},
    };
    for (const Caso& c : casos)
        conferirNaTela(caixa, "TBalcao", c.nome, QString::fromUtf8(c.abre), [&] {
            if (c.tecla) {
                QTest::keyClick(caixa, Qt::Key(c.tecla));
                return;
            }
            QPushButton* botao = caixa->botao(c.nome);
            ASSERT_NE(botao, nullptr);
            ASSERT_TRUE(botao->isEnabled());
            botao->click();
        });
    EXPECT_EQ(numeroNoPrompt, "VN-00000007/a0");
    db->exec("delete from os where numero='OR-00000001/a0'");
    caixa->caixa().venda.numeroVenda.clear();
    caixa->close();
    delete caixa.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The counter's buttons that reach other areas: each opens its window or speaks its own rule's
// message, and none answers that its function is not available.
TEST_F(ReachabilityTest, TheCountersButtonsOpenTheirWindows)
{
    db->exec("update empresa set farmaciapagamento='S' where descricao='LOJA'");
    EmpresaUsuario = "LOJA";
    // The workstation's default customer and salesperson start the sale; some product has a grid.
    const QString maquina = NomeTabelaConfigGrl.isEmpty() ? "configgrl" + CodigoMaquina : NomeTabelaConfigGrl;
    QvDbGlobal().Local.execute("insert into " + maquina +
                               " (CaixaCliente) select '' from dual where not exists "
                               "(select 1 from " +
                               maquina + ")");
    QvDbGlobal().Local.execute("update " + maquina + " set BalcaoCliente='FULANO',BalcaoVendedor='ANA'");
    db->exec("insert into grade (id_estoque) values (999)");
    QSet<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        antes.insert(w);
    AbrirJanela("TCaixaBalcao", "TCaixaBalcao");
    QPointer<TCaixaBalcao> balcao;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w->isVisible() && qobject_cast<TCaixaBalcao*>(w))
            balcao = qobject_cast<TCaixaBalcao*>(w);
    ASSERT_TRUE(balcao);
    const struct
    {
        const char* botao;
        const char* abre; // the window's class, or a text of the message it speaks
    } casos[] = {
        {"BtProduto", "TListaProdutosCaixa"},
        {"BtCapturarOr", "não existe orçamento pendente para capturar"},
        {"BtCapturarBalcao", "Não existe nenhuma nota de balcão pendente para capturar"},
        {"ImBinoculo", "TBuscaProduto"},
        {"BalcaoMovimento", "TEstoqueSaida"},
        {"BtZefraConsulta", "TformFarmacia"},
        // The sizes and colours of the current item: none on an empty sale.
        {"BtGrade", "arquivo vazio"},
    };
    for (const auto& c : casos)
        conferirNaTela(balcao, "TCaixaBalcao", c.botao, QString::fromUtf8(c.abre), [&] {
            QPushButton* botao = balcao->botao(c.botao);
            ASSERT_NE(botao, nullptr);
            ASSERT_TRUE(botao->isEnabled());
            botao->click();
        });
    mensagens->answer("SIM");
    balcao->close();
    delete balcao.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The label screen's "Config Formulário" opens the layout designer on the template of the layout
// chosen; the template exit's "DESIGNREPORT" opens it on any template name.
TEST_F(ReachabilityTest, TheLabelScreensConfigFormOpensTheLayoutDesigner)
{
    db->exec("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
             "('Etiqueta Gôndola','gondola.fr3','etiquetas','S')");
    EstadoVariaveis().ListaDireitos << "estoqueconfigestoque";
    QvDbGlobal().Local.execute(
        "update " + (NomeTabelaConfigGrl.isEmpty() ? "configgrl" + CodigoMaquina : NomeTabelaConfigGrl) +
        " set impressorabarra='Etiqueta Gôndola'");
    dialogos.closeUnexpected = false;
    QStringList abertas;
    dialogos.whenOpened<TCodigoBarra>([&](TCodigoBarra& etiquetas) {
        abertas << etiquetas.metaObject()->className();
        ASSERT_FALSE(etiquetas.ConfigForm->isHidden());
        dialogos.whenOpened<TDesignerRelatorio>([&](TDesignerRelatorio& designer) {
            abertas << designer.metaObject()->className() + (" " + designer.nome());
            QTest::keyClick(&designer, Qt::Key_Escape);
        });
        etiquetas.ConfigForm->click();
        etiquetas.close();
    });
    AbrirJanela("TCodigoBarra", "Etiquetas de produtos");
    dialogos.whenOpened<TDesignerRelatorio>([&](TDesignerRelatorio& designer) {
        abertas << designer.metaObject()->className() + (" " + designer.nome());
        QTest::keyClick(&designer, Qt::Key_Escape);
    });
    ImprimirFast("fichaindividual-12062017.fr3", "DESIGNREPORT", {}, {}, nullptr, "S");
    EXPECT_EQ(abertas, (QStringList{"TCodigoBarra", "TDesignerRelatorio gondola.fr3",
                                    "TDesignerRelatorio fichaindividual-12062017.fr3"}))
        << (mensagens->shown.empty() ? std::string() : mensagens->last().text.toStdString());
}

// The pharmacy's own screens open once: a second press brings the open one to the front,
// maximised. Each press first asks for this machine's cash desk number and stops without it.
TEST_F(ReachabilityTest, ThePharmacyScreensOpenOnceAndNeedTheCashDeskNumber)
{
    const QString maquina = CodigoMaquina;
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QCoreApplication::processEvents();
    janela->EntradaSenha();
    janela->MontaMenu();
    // What the login itself says is another matter.
    mensagens->shown.clear();
    const auto itens = janela->MenuErp->findItems("Zefra", Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1);
    janela->MenuErp->setCurrentItem(itens.first());
    auto* zefra = qobject_cast<TFrameMenuZefra*>(janela->FrameModulo());
    ASSERT_TRUE(zefra);
    const auto abertas = [](const char* nome) {
        QList<QWidget*> achadas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(nome) && w->isVisible())
                achadas << w;
        return achadas;
    };
    QTest::mouseClick(zefra->ImMenuReceita, Qt::LeftButton);
    ASSERT_EQ(abertas("ZefraReceitaRetida").size(), 1);
    EXPECT_TRUE(janela->isMinimized()) << "the main window steps aside";
    janela->showNormal();
    QWidget* receita = abertas("ZefraReceitaRetida").first();
    receita->showNormal();
    QTest::mouseClick(zefra->ImMenuReceita, Qt::LeftButton);
    ASSERT_EQ(abertas("ZefraReceitaRetida").size(), 1) << "a second screen was opened";
    EXPECT_EQ(abertas("ZefraReceitaRetida").first(), receita);
    EXPECT_TRUE(receita->isMaximized());
    EXPECT_TRUE(zefra->ImMenuReceita->isEnabled());
    EXPECT_EQ(mensagens->count(), 0);
    receita->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    CodigoMaquina.clear();
    QTest::mouseClick(zefra->ImMenuPreco, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("é obrigatório definir o número do caixa"));
    EXPECT_TRUE(abertas("RelImportFarmacia").isEmpty());
    EXPECT_TRUE(zefra->ImMenuPreco->isEnabled());
    CodigoMaquina = maquina;
    mensagens->shown.clear();
}
