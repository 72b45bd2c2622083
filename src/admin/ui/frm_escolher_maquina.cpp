#include "admin/ui/frm_escolher_maquina.h"

#include "admin/codigo_maquina.h"
#include "admin/ui/ajuda_controles.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "schema/generico_db.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The register's columns as the grid shows them.
const struct
{
    const char* campo;
    const char* titulo;
} ColunasMaquina[] = {
    {"maquina", "Máquina"}, {"numeroserie", "numeroserie"}, {"empresa", "Empresa [F3]"},
    {"data", "Data"},       {"operador", "Usuário"},        {"recno", "recno"},
};

} // namespace

TFrmEscolherMaquina::TFrmEscolherMaquina(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmEscolherMaquina");
    setWindowTitle("Escolher Máquina");
    Serial = SerialDesteMicro();
    auto* raiz = new QGridLayout(this);
    raiz->addWidget(new QLabel("Letra", this), 0, 0);
    CbLetra = new QComboBox(this);
    CbLetra->setObjectName("CbLetra");
    CbLetra->addItem({});
    for (char c = 'a'; c <= 'z'; ++c)
        CbLetra->addItem(QString(QChar(c)));
    raiz->addWidget(CbLetra, 0, 1);
    raiz->addWidget(new QLabel("Número", this), 0, 2);
    CbNumero = new QComboBox(this);
    CbNumero->setObjectName("CbNumero");
    CbNumero->addItem({});
    for (char c = '0'; c <= '9'; ++c)
        CbNumero->addItem(QString(QChar(c)));
    raiz->addWidget(CbNumero, 0, 3);
    LbSerial = new QLabel("Serial deste micro = " + Serial, this);
    LbSerial->setObjectName("LbSerial");
    raiz->addWidget(LbSerial, 1, 0, 1, 4);
    LbMaquina = new QLabel(this);
    LbMaquina->setObjectName("LbMaquina");
    raiz->addWidget(LbMaquina, 2, 0, 1, 4);
    DbgGeral = new QTableWidget(this);
    DbgGeral->setObjectName("DbgGeral");
    DbgGeral->setToolTip("Duplo click para escolher");
    DbgGeral->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgGeral->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgGeral->setColumnCount(int(std::size(ColunasMaquina)));
    QStringList titulos;
    for (const auto& c : ColunasMaquina)
        titulos << QString::fromUtf8(c.titulo);
    DbgGeral->setHorizontalHeaderLabels(titulos);
    DbgGeral->setColumnHidden(5, true);
    raiz->addWidget(DbgGeral, 3, 0, 1, 4);
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("&Siga", this);
    BtExcluir = new QPushButton("&Excluir", this);
    BtRecriar = new QPushButton("Criar tabelas temporárias para máquina em foco", this);
    BtSaida = new QPushButton("Sair (esc)", this);
    for (auto [b, nome] : {std::pair{BtSiga, "BtSiga"}, std::pair{BtExcluir, "BtExcluir"},
                           std::pair{BtRecriar, "BtRecriar"}, std::pair{BtSaida, "BtSaida"}}) {
        b->setObjectName(nome);
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes, 4, 0, 1, 4);
    connect(BtSiga, &QPushButton::clicked, this, &TFrmEscolherMaquina::BtSigaClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TFrmEscolherMaquina::BtExcluirClick);
    connect(BtRecriar, &QPushButton::clicked, this, &TFrmEscolherMaquina::BtRecriarClick);
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgGeral->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { MontaIndice(QString::fromUtf8(ColunasMaquina[coluna].campo)); });
    connect(DbgGeral, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        const QString codigo = Focado(0);
        if (codigo.size() < 2)
            return;
        CbLetra->setCurrentText(codigo.left(1));
        CbNumero->setCurrentText(codigo.mid(1, 1));
        BtSigaClick();
    });
    AjustarTela(this);
    InstalarAjudaControles(this);
    resize(720, 420);
}

QString TFrmEscolherMaquina::Focado(int coluna) const
{
    const int linha = DbgGeral->currentRow();
    const QTableWidgetItem* item = linha >= 0 ? DbgGeral->item(linha, coluna) : nullptr;
    return item ? item->text() : QString();
}

void TFrmEscolherMaquina::MontaIndice(const QString& campo)
{
    DbgGeral->setRowCount(0);
    ResultSet r;
    try {
        r = QvDbGlobal().Rede.query(
            "select maquina,numeroserie,empresa,date_format(data,'%d/%m/%y'),operador,"
            "recno from maquinarede order by " +
            campo);
    } catch (const SqlError&) {
        // A register that cannot be read shows empty; taking a code still says why it fails.
    }
    DbgGeral->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i)
        for (int c = 0; c < DbgGeral->columnCount(); ++c)
            DbgGeral->setItem(i, c, new QTableWidgetItem(r.rows[size_t(i)][size_t(c)].value_or(QString())));
    LbMaquina->setText("Máquinas ativadas = " + QString::number(r.rows.size()));
}

bool TFrmEscolherMaquina::Executar()
{
    TFrmEscolherMaquina janela;
    janela.setWindowTitle(CodigoMaquina.isEmpty()
                              ? " Definir número da máquina [ Nenhum número atualmente ]"
                              : " Definir número da máquina.  [ Atualmente = " + CodigoMaquina + " ]");
    if (!ExisteFieldMySql(&QvDbGlobal().Rede, "maquinarede", "recno"))
        GenericoDbGlobal().CriaMaquinaRede(&QvDbGlobal().Rede);
    janela.MontaIndice("maquina");
    ExecModal(janela);
    return true;
}

void TFrmEscolherMaquina::BtSigaClick()
{
    EscolhaMaquina e;
    try {
        e = TomarCodigoMaquina(CbLetra->currentText(), CbNumero->currentText(), Serial, EmpresaUsuario,
                               NomeUsuario, QvDbGlobal().Rede);
    } catch (const SqlError& erro) {
        e.recusa = ", não foi possível registrar a máquina: " + erro.message();
    }
    if (!e.recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + e.recusa, "Atenção", "OK");
        CbLetra->setFocus();
        return;
    }
    if (e.jaEra) {
        MostrarMensagem(NomeUsuario + ", [" + e.codigo + "] já está definida para seu uso !!!", "Atenção",
                        "OK");
        CbLetra->setFocus();
        return;
    }
    hide();
    AplicarCodigoMaquina(e.codigo);
    accept();
}

void TFrmEscolherMaquina::BtExcluirClick()
{
    if (DbgGeral->rowCount() == 0 || DbgGeral->currentRow() < 0) {
        MostrarMensagem(NomeUsuario + ", não existem dados para excluir !!!", "Atenção", "OK");
        return;
    }
    if (!PodeExcluirMaquina(TipoUsuarioAtivo, NomeUsuario, Focado(4))) {
        MostrarMensagem(NomeUsuario +
                            ", você só tem direito a excluir máquinas com seu nome de usuário. Apenas o "
                            "Supervisor tem esse direito.",
                        "Atenção", "ERRO");
        return;
    }
    const QString codigo = Focado(0);
    if (MostrarMensagem(NomeUsuario + ", deseja excluir a máquina [" + codigo + "] ?", "Responda-me", "?") !=
        "SIM")
        return;
    if (!codigo.isEmpty())
        ApagarTabelasTemporarias("", codigo);
    ExecutaSql("delete from maquinarede where recno=" + ColocarAspas(Focado(5)), &QvDbGlobal().Rede);
    MontaIndice("maquina");
    DbgGeral->setFocus();
}

void TFrmEscolherMaquina::BtRecriarClick()
{
    const QString codigo = Focado(0);
    if (codigo.isEmpty() ||
        MostrarMensagem(NomeUsuario + ", deseja recriar todos os arquivos temporários para a máquina [" +
                            codigo + "] ?",
                        "Responda-me", "?") != "SIM")
        return;
    AplicarCodigoMaquina(codigo, false);
    MostrarMensagem(NomeUsuario + ", todos os arquivos para máquina [" + codigo + "] foram criados !!!",
                    "Atenção", "OK", {.cor = Verde});
    DbgGeral->setFocus();
}
