# drama
