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
#include "platform/ui/silent_abort.h"
#include "schema/generico_db.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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

constexpr int ColunaEmpresa = 2;

} // namespace

TFrmEscolherMaquina::TFrmEscolherMaquina(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmEscolherMaquina");
    setWindowTitle("Escolher Máquina");
    // A running messenger's window comes forward first, so a conversation stays in sight.
    FormAbertoPorNome("TropperUsuario", 0, true);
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
    // Enter in the code's boxes (and anywhere else on the form) takes the code rather than
    // moving to the next field.
    setProperty("enterProprio", true);
    for (QComboBox* caixa : {CbLetra, CbNumero})
        caixa->setProperty("enterProprio", true);
    LbSerial = new QLabel("Serial deste micro = " + Serial, this);
    LbSerial->setObjectName("LbSerial");
    raiz->addWidget(LbSerial, 1, 0, 1, 4);
    LbMaquina = new QLabel(this);
    LbMaquina->setObjectName("LbMaquina");
    raiz->addWidget(LbMaquina, 2, 0, 1, 4);
    DbgGeral = new QTableWidget(this);
    DbgGeral->setObjectName("DbgGeral");
    DbgGeral->setToolTip("Duplo click para escolher");
    // Only the company is typed into; the other columns are the register's own.
    DbgGeral->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                              QAbstractItemView::EditKeyPressed);
    DbgGeral->installEventFilter(this);
    DbgGeral->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgGeral->setColumnCount(int(std::size(ColunasMaquina)));
    QStringList titulos;
    for (const auto& c : ColunasMaquina)
        titulos << QString::fromUtf8(c.titulo);
    DbgGeral->setHorizontalHeaderLabels(titulos);
    DbgGeral->setColumnHidden(5, true);
    // The chosen cell yellow with black text.
    DbgGeral->setStyleSheet("QTableWidget::item:selected { background: rgb(255, 255, 0); color: black; }");
    raiz->addWidget(DbgGeral, 3, 0, 1, 4);
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("&Siga", this);
    BtExcluir = new QPushButton("&Excluir", this);
    BtRecriar = new QPushButton("Criar tabelas temporárias para máquina em foco", this);
    BtSaida = new QPushButton("Sair (esc)", this);
    BtCancelar = new QPushButton("Cance&Lar", this);
    BtCancelar->setToolTip("desfazer última alteração antes de gravar ( Alt + L )");
    BtGravar = new QPushButton("&Salvar", this);
    BtGravar->setToolTip("Salvar Registro ( Alt + S )");
    for (auto [b, nome] : {std::pair{BtSiga, "BtSiga"}, std::pair{BtCancelar, "BtCancelar"},
                           std::pair{BtGravar, "BtGravar"}, std::pair{BtExcluir, "BtExcluir"},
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
    connect(BtGravar, &QPushButton::clicked, this, &TFrmEscolherMaquina::BtGravarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TFrmEscolherMaquina::BtCancelarClick);
    connect(DbgGeral->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { MontaIndice(QString::fromUtf8(ColunasMaquina[coluna].campo)); });
    connect(DbgGeral, &QTableWidget::cellDoubleClicked, this, [this](int, int coluna) {
        if (coluna == ColunaEmpresa)
            return;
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
    // Titles orange with black text, the column the register is sorted by green with white.
    for (int c = 0; c < DbgGeral->columnCount(); ++c) {
        QTableWidgetItem* titulo = DbgGeral->horizontalHeaderItem(c);
        const bool ordem =
            campo.compare(QString::fromUtf8(ColunasMaquina[c].campo), Qt::CaseInsensitive) == 0;
        titulo->setBackground(ordem ? QColor(0, 128, 0) : QColor(255, 128, 0));
        titulo->setForeground(ordem ? QColor(Qt::white) : QColor(Qt::black));
    }
    for (int i = 0; i < int(r.rows.size()); ++i)
        for (int c = 0; c < DbgGeral->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(r.rows[size_t(i)][size_t(c)].value_or(QString()));
            // The register's own columns silver; the company, typed into, light yellow on the
            // second, fourth, ... row.
            if (c != ColunaEmpresa) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(QColor(192, 192, 192));
                item->setForeground(QColor(Qt::black));
            } else if (i % 2 == 1) {
                item->setBackground(QColor(255, 255, 170));
            }
            // The stored company, to tell a pending change and to drop it.
            item->setData(Qt::UserRole, item->text());
            DbgGeral->setItem(i, c, item);
        }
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
    // However it was closed, the per-machine tables are named after the code in force.
    MontarNomesTabelasTemporarias();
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

void TFrmEscolherMaquina::BtGravarClick()
{
    // A company still being typed is taken first.
    for (QLineEdit* editor : DbgGeral->viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible()) {
            QMetaObject::invokeMethod(DbgGeral, "commitData", Q_ARG(QWidget*, editor));
            QMetaObject::invokeMethod(
                DbgGeral, "closeEditor", Q_ARG(QWidget*, editor),
                Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        }
    for (int i = 0; i < DbgGeral->rowCount(); ++i) {
        QTableWidgetItem* empresa = DbgGeral->item(i, ColunaEmpresa);
        const QTableWidgetItem* recno = DbgGeral->item(i, 5);
        if (!empresa || !recno || empresa->text() == empresa->data(Qt::UserRole).toString())
            continue;
        const QString texto = empresa->text().trimmed();
        bool existe = texto.isEmpty();
        try {
            existe =
                existe ||
                !QvDbGlobal()
                     .Rede
                     .query("select recno from empresa where descricao=" + ColocarAspas(texto) + " limit 1")
                     .rows.empty();
        } catch (const SqlError&) {
        }
        if (!existe) {
            MostrarMensagem(NomeUsuario + ", empresa [" + texto + "] não cadastrada, verifique !!!",
                            "Atenção", "OK", {.cor = Vermelho});
            DbgGeral->setCurrentCell(i, ColunaEmpresa);
            DbgGeral->setFocus();
            return;
        }
        if (ExecutaSql("update maquinarede set empresa=" + ColocarAspas(texto) +
                           " where recno=" + ColocarAspas(recno->text()),
                       &QvDbGlobal().Rede, true))
            empresa->setData(Qt::UserRole, texto);
    }
    DbgGeral->setFocus();
}

void TFrmEscolherMaquina::BtCancelarClick()
{
    for (int i = 0; i < DbgGeral->rowCount(); ++i)
        if (QTableWidgetItem* empresa = DbgGeral->item(i, ColunaEmpresa))
            empresa->setText(empresa->data(Qt::UserRole).toString());
    DbgGeral->setFocus();
}

void TFrmEscolherMaquina::EscolherEmpresa()
{
    const int linha = DbgGeral->currentRow();
    if (linha < 0 || DbgGeral->currentColumn() != ColunaEmpresa)
        return;
    QString escolhida;
    try {
        escolhida = AbrirAjudaF3("empresa", "rede", "descricao", {}, {}, "Empresas do Grupo", 250, 0, 0, 300,
                                 {}, "descricao", {}, DbgGeral, {}, true, {}, {});
    } catch (const SilentAbort&) {
    }
    if (escolhida.isEmpty())
        return;
    DbgGeral->item(linha, ColunaEmpresa)->setText(escolhida);
    BtGravarClick();
}

bool TFrmEscolherMaquina::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DbgGeral && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        EscolherEmpresa();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmEscolherMaquina::keyPressEvent(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const QWidget* foco = QApplication::focusWidget();
        if (!foco || !DbgGeral->viewport()->isAncestorOf(foco))
            BtSigaClick();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}
