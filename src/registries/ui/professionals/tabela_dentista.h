#pragma once

#include "registries/professionals/dentista_regras.h"
#include "registries/ui/cadastro_base.h"

class QFrame;
class QLabel;

// The professionals registry (dentists, veterinarians, lawyers or doctors by edition) with the
// weekly timetable, the schedule build panel and the list of a professional's schedule rows.
class TTabelaDentista : public TCadastroBase
{
    Q_OBJECT
public:
    explicit TTabelaDentista(QWidget* parent = nullptr);

    // Opens the registry for the edition; without the edition's right to see it says so and
    // closes.
    void EditarDentista();

    // The build panel: opens it with today's dates; `SigaMontagemClick` builds the schedule.
    void MontarClick();
    void SigaMontagemClick();
    // Deletes the current row of the weekday list after the question.
    void ExcluirAgenda();
    // Lists the professional's rows of the weekday tab shown.
    void SemanaChange();

    Dataset& agenda() { return *agenda_; }
    QTabWidget* Semana;
    QFrame* PnMontagem;
    QLineEdit *DataInicio, *DataFim;
    QLabel* LbAtual;

protected:
    void VerificarAntesGravar(Dataset& ds) override;
    void CascataGravacao(const QString& recno, const QString& nomeAntigo) override;
    void VerificarExclusao() override;
    // Moving to another professional blanks the record state of the status bar.
    void Scroll() override;
    // F3 on the speciality column: the specialities of table `espdente`.
    bool TeclaF3(const QString& coluna) override;
    // Enter from the grid's last column goes to the birth date; Enter in the e-mail saves; F1
    // opens the module's help.
    bool TeclaCadastro(QObject* objeto, QKeyEvent* tecla) override;
    // The right button on the list opens the module's help at its start, as on every box.
    void HelpVisual(QWidget* controle, Qt::MouseButton botao) override;

private:
    void montarPaginas();
    void montarHorario();
    void montarAgenda();
    void montarPainel();

    EdicaoProfissional edicao_;
    std::unique_ptr<Dataset> agenda_;
    QString nomeNovo_;
};
