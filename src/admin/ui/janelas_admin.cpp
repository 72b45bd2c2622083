#include "admin/ui/janelas_admin.h"

#include "admin/ui/cadastro_log.h"
#include "admin/ui/configuracao_etiqueta.h"
#include "admin/ui/configuracao_global.h"
#include "admin/ui/form_indexa.h"
#include "admin/ui/form_sql.h"
#include "admin/ui/frm_escolher_maquina.h"
#include "admin/ui/importar_txt_tela.h"
#include "admin/ui/proverbios.h"
#include "admin/ui/tela_antena.h"
#include "admin/ui/tela_arquivamento.h"
#include "admin/ui/tela_backup.h"
#include "core/db/activity_log.h"
#include "core/services/janelas_registradas.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/session/variaveis_estado.h"
#include "schema/version_check.h"

#include <QDir>

void RegistrarJanelasAdmin()
{
    RegistrarJanela("TFrmEscolherMaquina", [] { TFrmEscolherMaquina::Executar(); });
    RegistrarJanela("TArquivamento.Arquivar",
                    [] { TArquivamento::MostraArquivarAtivar("Enviar para Histórico"); });
    RegistrarJanela("TArquivamento.Ativar",
                    [] { TArquivamento::MostraArquivarAtivar("Trazer do Histórico"); });
    RegistrarJanela("TCadastroLog", [] { TCadastroLog::Abrir(); });
    RegistrarJanela("TFormIndexa", [] { TFormIndexa::Abrir(); });
    // The start-up's unattended structuring is shown on the same screen.
    IndexacaoNaTela = TFormIndexa::IndexarSemUsuario;
    RegistrarJanela("TAutoria.ConfigurarEtiqueta", [] { TConfiguracaoEtiqueta::ConfigurarEtiqueta(); });
    // The login leaves the top below which the message opens.
    RegistrarJanela("TAutoria.DefineProverbios", [] { DefineProverbios(PosicaoProverbios); });
    // The opening is logged; after a save the program reads its settings again, as a new login
    // would: the lists of the options that are on, then the settings themselves.
    RegistrarJanela("TConfiguracaoGlobal", [] {
        GravarLog("Configuração", "Configuração Global");
        if (!TConfiguracaoGlobal::Executar())
            return;
        const AlertaAberto aviso("Fazendo carga de configuração");
        EstadoVariaveis().MontaMemoConfigDireito();
        CarregarConfiguracoes();
    });
    // The head office's panel: once a capture from disk has brought another company's data, the
    // balances are counted again before the user goes on, and the program folder is the current
    // one again (the capture works in folders of its own).
    RegistrarJanela("TAutoria.MostraAntena.MATRIZ", [] {
        if (!TAntena::MostraAntena("MATRIZ"))
            return;
        AbrirJanela("ContagemEstoqueRapida", "Contagem de Estoque");
        QDir::setCurrent(UnidadeSistema + PastaSistema);
    });
    for (const char* papel : {"FILIAL", "LOCAL"})
        RegistrarJanela(QString("TAutoria.MostraAntena.") + papel,
                        [papel] { TAntena::MostraAntena(QString::fromUtf8(papel)); });
    RegistrarJanela("TAutoria.MostraCapturarTxt", [] { TImportarTxt::Abrir(); });
    RegistrarJanela("TFormSql", [] { TFormSql::Abrir(); });
    // The utilities frame's "Backup": the user's own backup, under its right.
    RegistrarJanela("TBackupArq.Backup", [] { TBackupArq::Abrir(1, UnidadeSistema + PastaSistema, true); });
    RegistrarJanela("TBackupArq.Restaurar", [] { TBackupArq::Abrir(2, UnidadeSistema + PastaSistema); });
}
