// The account's customer list: the grid under the search boxes, the list read again at each
// character typed, Enter in each box, the grid's Enter (the account first, the choice next), the
// phone-search mode, the on-screen keyboard and the columns' widths.

#include "account/ui/vida_cliente.h"

#include "widgets/tools/geral_teclado.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>

// Builds the search boxes, the grid and the picture label, and reads the settings that shape them,
// but connects no signal and installs no filter: that waits for ligarListaClientes. LbFantasia
// must exist before this runs, as the patients' mode rewrites its text. The flags set here,
// focarCpf_, angola_ and titular_, are read again later by preencherListaClientes, DigitarBusca
// and focarBusca.
void TVidaCliente::criarListaClientes(QBoxLayout* raiz, QBoxLayout* topo)
{
    // Label and box are children of this widget, which deletes them. The label is handed out only
    // when a pointer is given; the code box passes none because its label is not changed
    // afterwards.
    const auto caixa = [&](const char* nome, const QString& rotulo, QLabel** lb = nullptr) {
        auto* l = new QLabel(rotulo, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        l->setBuddy(e);
        topo->addWidget(l);
        topo->addWidget(e);
        if (lb)
            *lb = l;
        return e;
    };
    RazaoSocialCliente = caixa("RazaoSocialCliente", "Razão social", &LbRazaoSocial);
    IdentidadeCliente = caixa("IdentidadeCliente", "Identidade", &LbIdentidade);
    CpfCliente = caixa("CpfCliente", "CPF", &LbCpf);
    CnpjCliente = caixa("CnpjCliente", "CNPJ", &LbCnpj);
    CodigoCliente = caixa("CodigoCliente", "Código");
    // Starts with no columns: their number and titles depend on the search mode, so
    // preencherListaClientes sets them at each fill.
    DbgCliente = new QTableWidget(0, 0, this);
    DbgCliente->setObjectName("DbgCliente");
    DbgCliente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgCliente->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgCliente->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgCliente->verticalHeader()->hide();
    // The picture of the list's customer beside the list.
    ImFoto = new QLabel(this);
    ImFoto->setObjectName("ImFoto");
    // mudaCliente scales the picture into this square keeping its proportions, so a 240 x 120
    // picture shows as 120 x 60, centred.
    ImFoto->setFixedSize(120, 120);
    ImFoto->setAlignment(Qt::AlignCenter);
    auto* lista = new QHBoxLayout;
    lista->addWidget(DbgCliente, 1);
    lista->addWidget(ImFoto);
    raiz->addLayout(lista);
    focarCpf_ = ConfigLocalAtiva("vidaclientefocarcpf");
    // Angola: the tax number in the identity's place, no CPF nor CNPJ.
    angola_ = Settings().text("pais").trimmed().toUpper() == "ANGOLA";
    // A blank setting falls back to "NIF", so neither the box's label nor the grid's title is left
    // empty.
    rotuloNif_ = Settings().text("AngolaNif").trimmed();
    if (rotuloNif_.isEmpty())
        rotuloNif_ = "NIF";
    if (angola_) {
        LbIdentidade->setText(rotuloNif_);
        // Hidden, not deleted: other methods still clear and compare CpfCliente and CnpjCliente.
        // The casts give the braced list one common pointer type, which the loop needs.
        for (QWidget* w : {static_cast<QWidget*>(CpfCliente), static_cast<QWidget*>(CnpjCliente),
                           static_cast<QWidget*>(LbCpf), static_cast<QWidget*>(LbCnpj)})
            w->hide();
    }
    // Patients and their holders.
    titular_ = ConfigLocalAtiva("paisvidatitular");
    if (titular_) {
        setWindowTitle(" Situação dos Pacientes");
        LbFantasia->setText("Digite [Nome Paciente] + Enter");
        LbRazaoSocial->setText("Digite [Nome Titular] + Enter");
    }
}

// The signals are connected before the first fill on the last line, so the row that fill makes
// current already brings up its footer and picture through mudaCliente.
void TVidaCliente::ligarListaClientes()
{
    // Once every control stands: the filter sees their events from here on.
    for (QLineEdit* e :
         {EdCliente, RazaoSocialCliente, IdentidadeCliente, CpfCliente, CnpjCliente, CodigoCliente}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { EnterBusca(e); });
    }
    DbgCliente->installEventFilter(this);
    // A double click just copies the name into the box; setText does not pass through
    // DigitarBusca, so the list is not read again.
    connect(DbgCliente, &QTableWidget::cellDoubleClicked, this,
            [this] { EdCliente->setText(ClienteDaLinha()); });
    // Moving between cells of one row, say from (2,0) to (2,3), keeps the customer and reads
    // nothing.
    connect(DbgCliente, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        if (linha != anterior)
            mudaCliente();
    });
    ListarClientes({});
}

// Built anew for each search, so a change of mode such as ModoBuscaTelefone counts from the next
// one on.
ListaClientes TVidaCliente::listaClientes() const
{
    ListaClientes l;
    l.tabela = tabela_;
    l.somenteAtivos = TabelaListaClientes(tabela_) == "cliente";
    l.buscaTelefone = buscaTelefone_;
    return l;
}

// Paints each title in cor and the one at index destaque in green. An index that matches no
// column, such as the -1 indexOf gives for an unknown name, leaves them all in cor.
void TVidaCliente::coresTitulos(QTableWidget* grade, const QColor& cor, int destaque)
{
    for (int c = 0; c < grade->columnCount(); ++c) {
        // A header cell has no item until one is set, and the colours need an item to live on.
        auto* titulo = grade->horizontalHeaderItem(c);
        if (!titulo) {
            titulo = new QTableWidgetItem;
            grade->setHorizontalHeaderItem(c, titulo);
        }
        titulo->setBackground(c == destaque ? QColor(0, 128, 0) : cor);
        titulo->setForeground(QColor(Qt::white));
    }
}

// Fills the grid from any of the list's queries. Each row must hold its values in the order of the
// titles, with the record number last; that last value only picks the row's colour. An empty
// result leaves the titles over an empty grid.
void TVidaCliente::preencherListaClientes(const ResultSet& r)
{
    const QStringList titulos = TitulosListaClientes(buscaTelefone_);
    // The earlier value is put back at the end, not simply true, because fills happen both while a
    // box is being typed in (false) and from the grid (true).
    const bool antes = mudaCliente_;
    mudaCliente_ = false; // filling the list is no move of the user's
    // Emptying the grid drops the current row, so choosing row 0 below counts as a change of row
    // and refreshes the footer. Without it a new list could keep the old customer's footer.
    DbgCliente->setRowCount(0);
    DbgCliente->setColumnCount(int(titulos.size()));
    DbgCliente->setHorizontalHeaderLabels(titulos);
    const QStringList colunas = ColunasListaClientes(buscaTelefone_);
    // Columns are found by name because the phone mode may list others. Both true and false are
    // set, since a hidden state would otherwise stay with the position from one fill to the next.
    for (int c = 0; c < int(colunas.size()); ++c)
        DbgCliente->setColumnHidden(c, angola_ && (colunas[c] == "cpf" || colunas[c] == "cgc"));
    if (angola_ || titular_)
        DbgCliente->horizontalHeaderItem(0)->setText("Nome Paciente");
    // The index goes straight to the header item, so ColunasListaClientes must list "identidade"
    // in both modes.
    if (angola_)
        DbgCliente->horizontalHeaderItem(int(colunas.indexOf("identidade")))->setText(rotuloNif_);
    if (titular_)
        DbgCliente->horizontalHeaderItem(1)->setText("Nome Titular");
    DbgCliente->setRowCount(int(r.rows.size()));
    for (int l = 0; l < int(r.rows.size()); ++l) {
        const auto& linha = r.rows[size_t(l)];
        // A null record number becomes empty text, reads as 0 and so colours the row as even.
        const QString recno = linha.back().value_or(QString());
        // The second test stops before the record number: a row of 8 values fills columns 0 to 6
        // at most.
        for (int c = 0; c < int(titulos.size()) && c + 1 < int(linha.size()); ++c) {
            auto* item = new QTableWidgetItem(linha[size_t(c)].value_or(QString()));
            // Rows of an even record number light yellow.
            if (recno.toLongLong() % 2 == 0)
                item->setBackground(QColor(255, 255, 151));
            DbgCliente->setItem(l, c, item);
        }
    }
    // This move calls mudaCliente, which reads the footer and picture; as mudaCliente_ is false
    // here, the text being typed in the name box is left alone.
    if (DbgCliente->rowCount() > 0)
        DbgCliente->setCurrentCell(0, 0);
    coresTitulos(DbgCliente, EstadoVariaveis().CorSolida);
    ajustarListaClientes();
    mudaCliente_ = antes;
}

// The widths are percentages of the visible width, cut to whole pixels: 25 of 810 pixels gives
// 202. It runs after each fill and each resize, so DbgCliente must exist before the first resize
// event.
void TVidaCliente::ajustarListaClientes()
{
    const QList<int> larguras = LargurasListaClientes(buscaTelefone_);
    const int largura = DbgCliente->viewport()->width();
    for (int c = 0; c < DbgCliente->columnCount() && c < larguras.size(); ++c)
        DbgCliente->setColumnWidth(c, largura * larguras[c] / 100);
}

void TVidaCliente::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    ajustarListaClientes();
}

// The name in column 0 identifies the customer throughout the screen. Empty text means no current
// row, and callers test for it.
QString TVidaCliente::ClienteDaLinha() const
{
    const int l = DbgCliente->currentRow();
    const auto* item = l >= 0 ? DbgCliente->item(l, 0) : nullptr;
    return item ? item->text() : QString();
}

void TVidaCliente::ListarClientes(const QString& nome)
{
    preencherListaClientes(ClientesDaAbertura(QvDbGlobal().Rede, listaClientes(), nome));
}

// The CPF and CNPJ boxes are lent to the two phone searches: DigitarBusca and EnterBusca take
// their columns from campoBuscaCpf_ and campoBuscaCnpj_. With focarCpf_ on, typing in another box
// no longer clears the first phone box. The empty fill swaps the titles.
void TVidaCliente::ModoBuscaTelefone()
{
    buscaTelefone_ = true;
    focarCpf_ = true;
    campoBuscaCpf_ = "FoneResidencial";
    campoBuscaCnpj_ = "FoneComercial";
    LbCpf->setText("Fone Residen");
    LbCnpj->setText("Fone Comercial");
    preencherListaClientes({});
}

// The CNPJ box wins over the CPF box, and both over the name. The account is hidden here too
// because setFocus sends no FocusIn to a box that already has the focus.
void TVidaCliente::focarBusca()
{
    QLineEdit* caixa = focarCnpj_ ? CnpjCliente : focarCpf_ ? CpfCliente : EdCliente;
    mudaCliente_ = false;
    esconderConta();
    caixa->setFocus(Qt::OtherFocusReason);
}

// The name is copied to the box only while mudaCliente_ is on, that is, when the row moves from
// within the grid; footer and picture follow each change of row.
void TVidaCliente::mudaCliente()
{
    if (mudaCliente_)
        EdCliente->setText(ClienteDaLinha());
    // The footer follows the list's row; on the pets page the pets follow it too.
    ClienteDaConta c;
    const bool lido = LerClienteDaConta(QvDbGlobal().Rede, tabela_, ClienteDaLinha(), c);
    // A failed read shows an empty customer, so the footer does not keep the previous one's data.
    mostrarRodape(lido ? c : ClienteDaConta{});
    QPixmap foto;
    if (lido && !c.foto.isEmpty())
        foto.loadFromData(c.foto.toLatin1());
    // A null picture is set unscaled and clears the label, as Qt warns when asked to scale one.
    ImFoto->setPixmap(foto.isNull() ? foto
                                    : foto.scaled(ImFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (lido && Paginas->currentIndex() == PaginaAnimal && Paginas->isTabVisible(PaginaAnimal)) {
        // Both fields are set before PageChange because seguirClienteDaLista leaves them alone
        // while an account is visible, and the pets would then be the former customer's.
        cliente_ = c;
        fantasia_ = c.fantasia;
        PageChange(PaginaAnimal);
    }
}

void TVidaCliente::abrirPaginaAnimal()
{
    if (!Paginas->isTabVisible(PaginaAnimal) || !ConfigAtiva("petvidaanimal"))
        return;
    // The page is switched first, since mudaCliente reads the pets only when this page is current.
    // The two branches below make sure the pets are read once.
    Paginas->setCurrentIndex(PaginaAnimal);
    if (DbgCliente->currentRow() < 0 && DbgCliente->rowCount() > 0)
        DbgCliente->setCurrentCell(0, 0); // its move reads the pets
    else
        mudaCliente();
}

// Reached from the FocusIn of the grid and from direct calls. A direct call sets the focus at the
// end, which brings a second pass through the filter; there hasFocus is already true and the round
// stops.
void TVidaCliente::EntrarGradeCliente()
{
    marcas_.clear();
    mostrarMarcas();
    // A blank trims to empty in AnalisaCredito, so a customer with a name is not taken for the
    // default one and gets full balances.
    nomeSemDebitos_ = " ";
    mudaCliente_ = true;
    // The account of a customer shown until another is looked at, the pets page aside.
    if (Paginas->currentIndex() != PaginaAnimal)
        esconderConta();
    // mudaCliente_ is already on, so this move also puts the first customer's name in the box.
    if (DbgCliente->currentRow() < 0 && DbgCliente->rowCount() > 0)
        DbgCliente->setCurrentCell(0, 0);
    if (!DbgCliente->hasFocus())
        DbgCliente->setFocus(Qt::OtherFocusReason);
}

void TVidaCliente::EnterGradeCliente()
{
    marcas_.clear();
    mostrarMarcas();
    const QString fantasia = ClienteDaLinha();
    if (fantasia.isEmpty()) {
        SigaClienteClick();
        return;
    }
    EdCliente->setText(fantasia);
    SigaClienteClick();
}

// True only after the message was shown. No setting, an empty list, a customer that can't be read
// or a matching type give false. The comparison minds case: "a" does not match "A". It looks at
// the current row alone, which a fresh fill sets to the first.
bool TVidaCliente::tipoForaDoPerfil()
{
    const QString tipoExigido = Settings().text("VidaExibirTipoCliente").trimmed();
    if (tipoExigido.isEmpty() || DbgCliente->rowCount() == 0)
        return false;
    ClienteDaConta c;
    if (!LerClienteDaConta(QvDbGlobal().Rede, tabela_, ClienteDaLinha(), c) ||
        c.tipocli.trimmed() == tipoExigido)
        return false;
    MostrarMensagem(NomeUsuario + ", [" + LbFantasia->text() + "] fora do perfil da configuração !!!",
                    "Atenção", "OK", {.foco = EdCliente});
    return true;
}

void TVidaCliente::DigitarBusca(QLineEdit* caixa, const QString& texto)
{
    // A key typed outside the CPF box clears it, unless the screen searches by it.
    if (caixa != CpfCliente && !focarCpf_)
        CpfCliente->clear();
    // filtroLista consumes the key, so the character is put in here by hand, at the cursor and
    // over any selection; the search then sees the text as it stands after the key.
    caixa->insert(texto);
    const QString t = caixa->text().trimmed();
    Connection& rede = QvDbGlobal().Rede;
    const ListaClientes lista = listaClientes();
    // With row MARIA current and MARI in the box, typing A makes both equal and the list stays as
    // it is.
    if (caixa == EdCliente) {
        // Typing on over the name of the row reads nothing more.
        if (DbgCliente->rowCount() > 0 && MaiusculasSql(ClienteDaLinha()) == MaiusculasSql(t))
            return;
        preencherListaClientes(ClientesComecando(rede, lista, "fantasia", t, 20));
    } else if (caixa == RazaoSocialCliente) {
        preencherListaClientes(ClientesComecando(rede, lista, "nome", t, 20));
    } else if (caixa == IdentidadeCliente) {
        preencherListaClientes(ClientesComecando(rede, lista, "identidade", t, 10));
    } else if (caixa == CpfCliente) {
        preencherListaClientes(ClientesComecando(rede, lista, campoBuscaCpf_, t, 10));
    } else if (caixa == CnpjCliente) {
        preencherListaClientes(ClientesComecando(rede, lista, campoBuscaCnpj_, t, 10));
    } // the code box searches on Enter only
}

// Each box is tried with its own condition; one that fails it falls to the last lines, which
// confirm the name box. Searches by beginning fill the list and enter the grid, while localizar
// opens the customer found.
void TVidaCliente::EnterBusca(QLineEdit* caixa)
{
    Connection& rede = QvDbGlobal().Rede;
    const ListaClientes lista = listaClientes();
    const QString t = caixa->text().trimmed();
    const auto naoEncontrado = [&](const QString& texto) {
        MostrarMensagem(NomeUsuario + ", " + texto, "Atenção", "OK", {.foco = caixa});
    };
    // Found whole by one column: its name goes to the name box and is confirmed.
    const auto localizar = [&](const QString& coluna, const QString& rotulo, const QString& falta) {
        MostrarAlerta("Localizando " + rotulo + ", Aguarde...", 1);
        // The filter on active customers is lifted on a copy, so a search by the whole value also
        // finds inactive ones and the list's own settings stay unchanged.
        ListaClientes semFiltro = lista;
        semFiltro.somenteAtivos = false;
        const ResultSet r = ClientesIguais(rede, semFiltro, coluna, t);
        if (r.rows.empty())
            return naoEncontrado(falta);
        // With several matches the first row is taken, its first column being the name.
        EdCliente->setText(r.rows[0][0].value_or(QString()));
        SigaClienteClick();
    };
    if (caixa == CpfCliente && !t.isEmpty() && t[0] >= '1' && t[0] <= '9') {
        preencherListaClientes(ClientesComecando(rede, lista, campoBuscaCpf_, t, 10));
        if (DbgCliente->rowCount() == 0)
            return naoEncontrado(campoBuscaCpf_ + " não encontrado.");
        return EntrarGradeCliente();
    }
    if (caixa == CnpjCliente && TextoParaInteiro(t.left(4)) != 0)
        return localizar(campoBuscaCnpj_, campoBuscaCnpj_, campoBuscaCnpj_ + " não encontrado.");
    if (caixa == EdCliente && !t.isEmpty()) {
        preencherListaClientes(ClientesComecando(rede, lista, "fantasia", t, 0));
        if (DbgCliente->rowCount() == 0)
            return SigaClienteClick();
        // Tested after the fill, as it judges the row the fill made current.
        if (tipoForaDoPerfil())
            return;
        return EntrarGradeCliente();
    }
    if (caixa == RazaoSocialCliente && !t.isEmpty()) {
        preencherListaClientes(ClientesComecando(rede, lista, "nome", t, 10, "nome"));
        if (DbgCliente->rowCount() == 0)
            return naoEncontrado(t + " não encontrado.");
        return EntrarGradeCliente();
    }
    // The column stays "identidade" while the messages use the label, which in Angola holds the
    // configured tax number's name.
    if (caixa == IdentidadeCliente && !t.isEmpty())
        return localizar("identidade", LbIdentidade->text().trimmed(),
                         LbIdentidade->text().trimmed() + " não encontrada.");
    // Unlike localizar, this search keeps the filter on active customers and shows the result in
    // the list, leaving the choice to the grid.
    if (caixa == CodigoCliente) {
        MostrarAlerta("Localizando Código, Aguarde...", 1);
        const ResultSet r = ClientesIguais(rede, lista, "codigo", CodigoBuscaCliente(t));
        if (r.rows.empty())
            return naoEncontrado("Código [" + t + "] não encontrado.");
        preencherListaClientes(r);
        return EntrarGradeCliente();
    }
    // Anything else confirms the row the name box begins.
    const QString nome = RemoverAcentos(EdCliente->text().trimmed());
    // An empty name box matches any row, since every text starts with the empty one, so the
    // current row's name is taken.
    if (DbgCliente->rowCount() > 0 && ClienteDaLinha().startsWith(nome))
        EdCliente->setText(ClienteDaLinha());
    SigaClienteClick();
}

// False lets the click reach the box as usual; true means the text was entered and searched, and
// the click is consumed.
bool TVidaCliente::TecladoNaCaixa(QLineEdit* caixa)
{
    if (!AbrirTeclado(caixa, caixa->y(), caixa->x(), "A", "N", {}))
        return false;
    EnterBusca(caixa);
    return true;
}

// True consumes the event. False hands it on to the rest of eventFilter, which calls this first
// except while a release is being asked.
bool TVidaCliente::filtroLista(QObject* objeto, QEvent* evento)
{
    auto* caixa = qobject_cast<QLineEdit*>(objeto);
    const bool busca =
        caixa && (caixa == EdCliente || caixa == RazaoSocialCliente || caixa == IdentidadeCliente ||
                  caixa == CpfCliente || caixa == CnpjCliente || caixa == CodigoCliente);
    const auto tipo = evento->type();
    if (tipo == QEvent::FocusIn) {
        // Coming back to the window is no entry into a box.
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            return false;
        if (busca) {
            mudaCliente_ = false;
            esconderConta();
        } else if (objeto == DbgCliente) {
            EntrarGradeCliente();
        }
        return false;
    }
    // The CPF and CNPJ boxes take digits only and get no keyboard of their own.
    if (busca && tipo == QEvent::MouseButtonPress && caixa != CpfCliente && caixa != CnpjCliente)
        return TecladoNaCaixa(caixa);
    if (tipo != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (busca) {
        if (tecla->key() == Qt::Key_Down) {
            EntrarGradeCliente();
            return true;
        }
        const QString texto = tecla->text();
        // Backspace reads nothing again, but clears the CPF box as a character typed does.
        if (tecla->key() == Qt::Key_Backspace && caixa != CpfCliente && !focarCpf_)
            CpfCliente->clear();
        // Combinations with Ctrl or Alt are left to the box and to the shortcuts. Enter gives no
        // printable text, so it passes on and reaches EnterBusca through returnPressed.
        if (!(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !texto.isEmpty() &&
            texto[0].isPrint()) {
            DigitarBusca(caixa, texto);
            return true;
        }
        return false;
    }
    if (objeto == DbgCliente) {
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EnterGradeCliente();
            return true;
        case Qt::Key_Tab:
            DbgDebitos->setFocus(Qt::TabFocusReason);
            return true;
        case Qt::Key_Up:
            // Up on the first row, or with no row at all, goes back to the search box; elsewhere
            // the grid moves by itself.
            if (DbgCliente->currentRow() <= 0) {
                focarBusca();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
    return false;
}
